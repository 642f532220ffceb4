/*
 * Turns raw bytes into the escaped lines of a golden file, and escaped keys back into bytes. Going
 * out, each byte but a line feed passes through escaped_byte into the current line, which is
 * adjusted as a whole once it ends. Coming back, line feeds are dropped before any escape is
 * decoded; the decoder rejects \s and \c, which only mark line ends.
 */
#include "golden/escaped_text.hpp"

namespace tallix::testing {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

std::string hex_escape(unsigned char byte) {
  std::string text = "\\x";
  text += kHexDigits[byte / 16];
  text += kHexDigits[byte % 16];
  return text;
}

std::string escaped_byte(unsigned char byte, HighBytes high) {
  switch (byte) {
    case '\r':
      return "\\r";
    case '\f':
      return "\\f";
    case '\t':
      return "\\t";
    case 27:
      return "\\e";
    case '\\':
      return "\\\\";
    default:
      break;
  }
  if (byte < 32 || byte == 127 ||
      (byte >= 128 && high == HighBytes::kEscaped)) {
    return hex_escape(byte);
  }
  return std::string(1, static_cast<char>(byte));
}

int hex_value(char digit) {
  // A digit's place in kHexDigits is its value, so a small letter is first moved to its capital:
  // 'b' (98) becomes 'B' (66), found at 11.
  const std::size_t at = kHexDigits.find(
      static_cast<char>(digit >= 'a' && digit <= 'f' ? digit - 32 : digit));
  if (at == std::string_view::npos) {
    throw std::invalid_argument(std::string("not a hex digit: ") + digit);
  }
  return static_cast<int>(at);
}

std::string unescaped(std::string_view text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\\') {
      bytes += text[at];
      continue;
    }
    if (at + 1 == text.size()) {
      throw std::invalid_argument("a backslash at the end of a line");
    }
    const char kind = text[++at];
    switch (kind) {
      case 'r':
        bytes += '\r';
        break;
      case 'f':
        bytes += '\f';
        break;
      case 't':
        bytes += '\t';
        break;
      case 'e':
        bytes += '\x1b';
        break;
      case '\\':
        bytes += '\\';
        break;
      case 'x':
        if (at + 2 >= text.size()) {
          throw std::invalid_argument("\\x needs two hex digits");
        }
        bytes += static_cast<char>(hex_value(text[at + 1]) * 16 +
                                   hex_value(text[at + 2]));
        // Leaves at on the second digit, for the loop's own ++at to step past.
        at += 2;
        break;
      default:
        throw std::invalid_argument(std::string("unknown escape \\") + kind);
    }
  }
  return bytes;
}

}  // namespace

std::string escaped_lines(std::string_view bytes, HighBytes high) {
  std::string lines;
  std::string line;
  const auto end_line = [&](bool with_line_feed) {
    // A line that would read as a section's heading starts escaped.
    if (line.starts_with("=== ")) line.replace(0, 1, "\\x3D");
    // Works on the line already escaped, so "=== " has become "\x3D== " by now and ends up as
    // "\x3D==\s".
    if (!line.empty() && line.back() == ' ') {
      line.back() = '\\';
      line += 's';
    }
    lines += line;
    lines += with_line_feed ? "\n" : "\\c\n";
    line.clear();
  };
  for (const char c : bytes) {
    if (c == '\n') {
      end_line(true);
    } else {
      line += escaped_byte(static_cast<unsigned char>(c), high);
    }
  }
  // After a final line feed the line is empty, so "a\n" gets no \c, while "a" gives "a\c"; no
  // bytes give no lines.
  if (!line.empty()) end_line(false);
  return lines;
}

std::string unescaped_keys(std::string_view text) {
  std::string joined;
  for (const char c : text) {
    if (c != '\n') joined += c;
  }
  return unescaped(joined);
}

}  // namespace tallix::testing
