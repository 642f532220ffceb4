#include "common/console/line_input.hpp"

#include <optional>

#include "common/console/console.hpp"
#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"

namespace tallix {

namespace {

constexpr std::size_t kLongestLine = 255;
constexpr int kScreenCells = Screen::kScrollRows * Screen::kColumns;

// The line being typed, echoed from where the prompt left the cursor. The
// echo may wrap over several rows; when it would run past row 24 the rows
// scroll first, and the start of the line moves up with them.
class LineEditor {
 public:
  explicit LineEditor(Console& console)
      : console_(console),
        start_((console.screen().cursor().row - 1) * Screen::kColumns +
               console.screen().cursor().column - 1) {}

  std::string run() {
    for (;;) {
      const KeyResult key = console_.wait_key();
      if (!key.is_character()) {
        extended_key(key.scan());
        continue;
      }
      const char code = key.character();
      switch (code) {
        case key::kEnter:
          // The cursor may stand inside the line, so it goes to the end first; otherwise the new
          // line could start on a row the echo still covers.
          place(line_.size());
          console_.screen().new_line();
          return line_;
        case key::kBreak:
          place(line_.size());
          console_.print("^C", Ending::kNewLine);
          throw BreakStop();
        case key::kBackspace:
          if (cursor_ > 0) {
            --cursor_;
            line_.erase(cursor_, 1);
          }
          break;
        case key::kEsc:
          line_.clear();
          cursor_ = 0;
          break;
        case key::kTab:
          tab();
          break;
        default:
          type(code);
          break;
      }
      redraw();
    }
  }

 private:
  void extended_key(key::Scan scan) {
    switch (scan) {
      case key::Scan::Left:
        cursor_ = cursor_ > 0 ? cursor_ - 1 : 0;
        break;
      case key::Scan::Right:
        cursor_ = cursor_ < line_.size() ? cursor_ + 1 : cursor_;
        break;
      case key::Scan::End:
        cursor_ = line_.size();
        break;
      case key::Scan::CtrlEnd:
        line_.erase(cursor_);
        break;
      case key::Scan::Delete:
        if (cursor_ < line_.size()) {
          line_.erase(cursor_, 1);
        }
        break;
      case key::Scan::Insert:
        inserting_ = !inserting_;
        break;
      default:
        console_.chirp();
        return;
    }
    redraw();
  }

  // Overwrites inside the line unless insert mode is on; at the end it appends in both modes. Only
  // growth is limited, so a line of 255 characters can still be overwritten.
  void type(char code) {
    if (!inserting_ && cursor_ < line_.size()) {
      line_[cursor_++] = code;
      return;
    }
    if (line_.size() >= kLongestLine) {
      console_.chirp();
      return;
    }
    line_.insert(cursor_++, 1, code);
  }

  // Blanks up to the next tab stop (columns 9, 17, 25, ...), at least one.
  void tab() {
    // Tab inserts blanks in either mode. With start_ 2 and cursor_ 0 it adds six, up to offset 8,
    // which is column 9. Rows are 80 wide, a multiple of 8, so the stops hold on wrapped rows too.
    do {
      if (line_.size() >= kLongestLine) {
        console_.chirp();
        return;
      }
      line_.insert(cursor_++, 1, ' ');
    } while ((start_ + static_cast<int>(cursor_)) % 8 != 0);
  }

  void redraw() {
    Screen& screen = console_.screen();
    // One cell more than the line, for the cursor behind its end and for the
    // blank that wipes a character just deleted.
    const int needed = static_cast<int>(line_.size()) + 2;
    // With start_ 1910 and nine characters, 1910 + 11 exceeds 1920, so the rows scroll once and
    // start_ becomes 1830. The spare cells also keep the echo out of the last cell of row 24,
    // where a glyph would scroll the screen without start_ following.
    while (start_ + needed > kScreenCells && start_ >= Screen::kColumns) {
      screen.scroll_up();
      start_ -= Screen::kColumns;
    }
    goto_offset(start_);
    for (const char c : line_) {
      // Written as a glyph, a control code in the line fills one cell instead of acting on the
      // screen, so offsets and characters stay in step.
      screen.write_glyph(static_cast<unsigned char>(c));
    }
    // drawn_ still holds the length of the last echo: after Esc on a five-character line, five
    // cells are blanked.
    for (std::size_t wipe = line_.size(); wipe < drawn_; ++wipe) {
      if (start_ + static_cast<int>(wipe) < kScreenCells) {
        screen.write_glyph(' ');
      }
    }
    drawn_ = line_.size();
    place(cursor_);
  }

  void place(std::size_t position) {
    goto_offset(start_ + static_cast<int>(position));
  }

  void goto_offset(int offset) {
    const int clamped = offset < kScreenCells ? offset : kScreenCells - 1;
    console_.place_cursor(clamped / Screen::kColumns + 1,
                          clamped % Screen::kColumns + 1);
  }

  Console& console_;
  int start_ = 0;
  std::string line_;
  std::size_t cursor_ = 0;
  std::size_t drawn_ = 0;
  bool inserting_ = false;
};

bool only_blanks(std::string_view rest) {
  return rest.find_first_not_of(' ') == std::string_view::npos;
}

// The text item of an answer: leading blanks skipped; a quoted text runs to
// the next quote, any other to a comma or the end, trailing blanks dropped.
// None when anything but blanks follows the item.
std::optional<std::string> text_item(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return std::string{};
  }
  line.remove_prefix(first);
  if (line.front() == '"') {
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos) {
      // Without a closing quote the rest of the line is the text, trailing blanks included.
      return std::string{line.substr(1)};
    }
    if (!only_blanks(line.substr(close + 1))) {
      return std::nullopt;
    }
    return std::string{line.substr(1, close - 1)};
  }
  const std::size_t comma = line.find(',');
  if (comma != std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t last = line.find_last_not_of(' ');
  return std::string{line.substr(0, last + 1)};
}

void redo_from_start(Console& console) {
  console.print("?Redo from start", Ending::kNewLine);
}

void ask(Console& console, std::string_view prompt,
         QuestionMark question_mark) {
  // Prompt and question mark are printed as one text, so the fit rule moves them to a new row
  // together.
  std::string text{prompt};
  if (question_mark == QuestionMark::kAdd) {
    text += "? ";
  }
  console.print(text);
}

}  // namespace

std::string read_line(Console& console) { return LineEditor(console).run(); }

std::string line_input_text(Console& console, std::string_view prompt,
                            QuestionMark question_mark) {
  for (;;) {
    ask(console, prompt, question_mark);
    const std::optional<std::string> item = text_item(read_line(console));
    if (item) {
      return *item;
    }
    redo_from_start(console);
  }
}

float line_input_number(Console& console, std::string_view prompt,
                        QuestionMark question_mark) {
  for (;;) {
    ask(console, prompt, question_mark);
    const std::string line = read_line(console);
    const std::optional<NumericScan> scan = scan_numeric_value_in_range(line);
    if (!scan) {
      console.print("Overflow", Ending::kNewLine);
    } else if (only_blanks(std::string_view{line}.substr(scan->consumed))) {
      return scan->value;
    }
    redo_from_start(console);
  }
}

}  // namespace tallix
