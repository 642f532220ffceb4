/*
 * Turns code page 437 lines into UTF-8 and gathers them for the sink; the destructor sends what is
 * left.
 */
#include "tallix-books/utf8_lines.hpp"

#include "common/machine/cp437.hpp"

namespace tallix {

void Utf8Lines::add(std::string_view line) {
  append_cp437_as_utf8(text_, line);
  text_ += '\n';
  // Tested after the whole line is in, so a write may exceed 64 KiB but never splits a line.
  if (text_.size() >= kChunk) {
    sink_.write(text_);
    text_.clear();
  }
}

void write_lines(TextSink& sink, const std::vector<std::string>& lines) {
  Utf8Lines out(sink);
  for (const std::string& line : lines) out.add(line);
}

void write_listing(TextSink& sink, const ListingLines& lines) {
  Utf8Lines out(sink);
  for (const std::string& line : lines.heading) out.add(line);
  for (const LineGroup& group : lines.groups) {
    for (const std::string& line : group) out.add(line);
  }
}

}  // namespace tallix
