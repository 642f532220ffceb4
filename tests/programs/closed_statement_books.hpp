#pragma once

// The generated books of the statements at the end of their year, closed by
// the periods program with 1900 as the retained earnings account: the closed
// year left in YEAR-2026/, the new year's books in the folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "figures/model/amount.hpp"
#include "periods/periods_program.hpp"
#include "support/program_fixture.hpp"
#include "support/program_run.hpp"
#include "support/statement_books.hpp"
#include "support/text.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {

inline void close_statement_year(const std::filesystem::path& folder,
                                 std::uint64_t seed) {
  FiguresBooks books = statement_books(seed);
  books.current_cycle = "12";
  books.write_into(folder);
  PosixStorage storage(folder.string());
  // The year offered (2026, the year of the dates), the retained earnings
  // account, yes, and out.
  run_program_with_keys(storage, "4\r1900\rYX", run_periods);
}

// The CSV of `tallix-books balance-sheet` of the books in a folder, as rows
// of fields (no field of these books holds a comma or a quote).
inline std::vector<std::vector<std::string>> balance_sheet_rows(
    const std::filesystem::path& folder) {
  StringSink out;
  StringSink err;
  BooksCommandWorld world{
      [&](const std::string& name) -> std::unique_ptr<Storage> {
        return std::make_unique<PosixStorage>((folder / name).string());
      },
      out, err, CalendarDate{2027, 1, 4}};
  EXPECT_EQ(run_books_command({"balance-sheet", "--csv"}, world),
            BooksExit::kDone)
      << err.text();
  std::vector<std::vector<std::string>> rows;
  std::string line;
  for (const char c : out.text()) {
    if (c == '\r') continue;
    if (c != '\n') {
      line += c;
      continue;
    }
    std::vector<std::string> fields(1);
    for (const char f : line) {
      if (f == ',') {
        fields.emplace_back();
      } else {
        fields.back() += f;
      }
    }
    rows.push_back(std::move(fields));
    line.clear();
  }
  return rows;
}

// The row of an account's line by its number, or of a line of no account
// by its name; none when the sheet has no such line.
inline std::optional<std::size_t> sheet_row(
    const std::vector<std::vector<std::string>>& rows,
    const std::string& account, const std::string& name) {
  for (std::size_t at = 0; at < rows.size(); ++at) {
    const std::vector<std::string>& row = rows[at];
    if (row.size() == 4 && row[0] == account &&
        (!account.empty() || row[1] == name)) {
      return at;
    }
  }
  return std::nullopt;
}

inline Amount amount_of(const std::string& text) {
  const auto read = Amount::read_plain(text);
  EXPECT_TRUE(read.has_value()) << text;
  return read ? read->value : Amount();
}

}  // namespace tallix::testing
