#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "figures/listings/text_sink.hpp"

namespace tallix {

// One field by RFC 4180: quoted when it holds a comma, a quote, a line end
// or a blank at either end, quotes doubled.
std::string csv_field(std::string_view text);

// One row of fields, each as csv_field writes it, ended by CR LF.
void csv_row(TextSink& sink, const std::vector<std::string>& fields);

// Where the rows of a table go, the first the names of its columns: a CSV
// file, or a table of the owner's pack, which shows the same fields.
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void row(const std::vector<std::string>& fields) = 0;
};

// Rows written as csv_row writes them.
class CsvRows final : public RowSink {
 public:
  explicit CsvRows(TextSink& sink) : sink_(sink) {}
  void row(const std::vector<std::string>& fields) override {
    csv_row(sink_, fields);
  }

 private:
  TextSink& sink_;
};

}  // namespace tallix
