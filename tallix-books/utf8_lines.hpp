#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "figures/listings/listing_lines.hpp"
#include "figures/listings/text_sink.hpp"

namespace tallix {

// Lines of code page 437 sent on in UTF-8, each ended by a line end, in
// large writes.
class Utf8Lines {
 public:
  explicit Utf8Lines(TextSink& sink) : sink_(sink) { text_.reserve(kChunk); }
  ~Utf8Lines() { sink_.write(text_); }
  Utf8Lines(const Utf8Lines&) = delete;
  Utf8Lines& operator=(const Utf8Lines&) = delete;

  void add(std::string_view line);

 private:
  static constexpr std::size_t kChunk = 64 * 1024;
  TextSink& sink_;
  std::string text_;
};

void write_lines(TextSink& sink, const std::vector<std::string>& lines);
// The heading, then the groups as they stand: a copy of every line laid end
// to end would cost the memory of the listing twice.
void write_listing(TextSink& sink, const ListingLines& lines);

}  // namespace tallix
