/*
 * Lays a note over the screen and later puts back what was under it. show saves the cursor, the
 * colours and the covered cells before it writes, and take_away restores them from that copy. The
 * shown_ flag makes a repeated show do nothing; otherwise it would save the note itself as the
 * covered text.
 */
#include "common/screens/printer_waiting_note.hpp"

#include <string_view>

#include "common/console/console.hpp"

namespace tallix {

namespace {

constexpr std::string_view kNote = "Waiting for the printer ...";

}  // namespace

void PrinterWaitingNote::show(Console& console) {
  static_assert(kNote.size() == kLength);
  if (shown_) return;
  Screen& screen = console.screen();
  cursor_ = screen.cursor();
  colours_ = screen.colours();
  for (std::size_t i = 0; i < kLength; ++i) {
    covered_[i] = screen.cell(kRow, kColumn + static_cast<int>(i));
  }
  screen.set_colours(kNormalColours);
  screen.place_cursor(kRow, kColumn);
  for (const char c : kNote) {
    screen.write_glyph(static_cast<unsigned char>(c));
  }
  screen.place_cursor(cursor_.row, cursor_.column);
  screen.set_colours(colours_);
  shown_ = true;
  console.present();
}

void PrinterWaitingNote::take_away(Console& console) {
  if (!shown_) return;
  Screen& screen = console.screen();
  for (std::size_t i = 0; i < kLength; ++i) {
    screen.place_cursor(kRow, kColumn + static_cast<int>(i));
    screen.set_colours(covered_[i].colours);
    screen.write_glyph(covered_[i].code);
  }
  // Restored last, since writing back the cells moved the cursor and changed the colours.
  screen.place_cursor(
      cursor_.row, cursor_.column,
      CursorLook{cursor_.visible, cursor_.start_line, cursor_.stop_line});
  screen.set_colours(colours_);
  shown_ = false;
  console.present();
}

}  // namespace tallix
