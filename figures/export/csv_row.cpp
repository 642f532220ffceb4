/*
 * Turns text fields into CSV rows: csv_row joins the fields that csv_field has quoted where needed
 * and hands the finished row to the sink in one write.
 */
#include "figures/export/csv_row.hpp"

namespace tallix {

std::string csv_field(std::string_view text) {
  const bool quote =
      text.find_first_of(",\"\r\n") != std::string_view::npos ||
      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    // A quote inside is doubled: a"b comes out as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

void csv_row(TextSink& sink, const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    row += csv_field(fields[i]);
  }
  row += "\r\n";
  sink.write(row);
}

}  // namespace tallix
