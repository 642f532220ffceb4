#include "common/console/field_input_editor.hpp"

#include "common/console/console.hpp"

namespace tallix {

namespace {

// Keys without a character code and control characters other than Enter and
// Backspace are not taken into a field: they would end up in the data files
// as bytes no one typed on purpose.
bool ignored_in_fields(const KeyResult& key) {
  if (!key.is_character()) {
    return true;
  }
  const auto code = static_cast<unsigned char>(key.character());
  return code < 32 && code != key::kEnter && code != key::kBackspace;
}

enum class EscapeKey { kIgnored, kLeaves };

std::optional<std::string> edit_field(Console& console, int maximum_keys,
                                      Echo echo, EscapeKey escape) {
  const auto leaves = [&](const KeyResult& key) {
    return escape == EscapeKey::kLeaves && key.is_character() &&
           key.character() == key::kEsc;
  };
  std::string text;
  int key_count = 0;
  for (;;) {
    ++key_count;
    KeyResult key = console.wait_key();
    while (ignored_in_fields(key) && !leaves(key)) {
      key = console.wait_key();
    }
    if (leaves(key)) return std::nullopt;
    const char code = key.character();
    if (code == key::kBackspace) {
      if (key_count == 1) {
        // Nothing accepted yet: nothing is shown and nothing changes.
        key_count = 0;
        continue;
      }
      // Blank the last echoed cell and leave the cursor standing on it.
      console.write_char(screen_code::kCursorLeft);
      console.write_char(' ');
      console.write_char(screen_code::kCursorLeft);
      key_count -= 2;
      text.pop_back();
      continue;
    }
    if (code == key::kEnter) {
      return text;
    }
    console.write_char(
        echo == Echo::kMasked ? '*' : static_cast<unsigned char>(code));
    text.push_back(code);
    if (key_count == maximum_keys) {
      return text;
    }
  }
}

}  // namespace

std::string field_input_editor(Console& console, int maximum_keys, Echo echo) {
  return *edit_field(console, maximum_keys, echo, EscapeKey::kIgnored);
}

std::optional<std::string> field_input_or_escape(Console& console,
                                                 int maximum_keys) {
  return edit_field(console, maximum_keys, Echo::kPlain, EscapeKey::kLeaves);
}

}  // namespace tallix
