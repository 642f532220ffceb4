// The least any program can do for the chart of accounts to the printer:
// read the files whole, sort the index entries by their numbers' values
// (equal values keeping their order), put the rewritten index in place of
// the old one, and append the listing to LPT1.PRN in one write.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/clock.hpp"
#include "common/files/system_clock.hpp"
#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "floor/floor_files.hpp"

namespace tallix::bench {

namespace {

constexpr std::size_t kIndexLength = 10;
constexpr std::size_t kAccountLength = 42;
constexpr std::size_t kBlockSize = 128;
constexpr int kMostAccounts = 4000;
constexpr int kPageLines = 51;

struct IndexEntry {
  float number;
  float record;
};

// The index as the sort leaves it: its first entries sorted and written as
// number text, the bytes after them as they were.
std::string sorted_index(std::string bytes, int account_count_length) {
  // No record lies beyond record 32767.
  const std::size_t longest = 32767 * kIndexLength + kBlockSize;
  if (bytes.size() > longest) bytes.resize(longest);
  const int n = std::min(account_count_length, kMostAccounts);
  Records index(bytes, kIndexLength, static_cast<std::size_t>(n));
  std::vector<IndexEntry> entries;
  entries.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const IndexEntry entry{numeric_value(index.field(i, 0, 5)),
                           numeric_value(index.field(i, 5, 5))};
    // A damaged entry stops before anything is written.
    record_number(entry.record);
    if (number_text(entry.number).size() > 5 ||
        number_text(entry.record).size() > 5) {
      throw ErrorStop(StopKind::kOverflow);
    }
    entries.push_back(entry);
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const IndexEntry& a, const IndexEntry& b) {
                     return a.number < b.number;
                   });
  const std::size_t sorted_end = entries.size() * kIndexLength;
  const std::size_t blocks_end =
      (sorted_end + kBlockSize - 1) / kBlockSize * kBlockSize;
  if (bytes.size() < blocks_end) bytes.resize(blocks_end, '\0');
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string record = number_text(entries[i].number);
    record.resize(5, ' ');
    std::string record_text = number_text(entries[i].record);
    record_text.resize(5, ' ');
    record += record_text;
    record.copy(bytes.data() + i * kIndexLength, kIndexLength);
  }
  return bytes;
}

void title_line(PrinterText& out, const std::string& company_name,
                const std::string& today) {
  out.print("\fChart Of Accounts - " + company_name + " Date: " + today, true);
}

void column_heads(PrinterText& out) {
  const std::string rule(68, '-');
  out.print(rule, true);
  out.tab_to_column(1);
  out.print("ACCT");
  out.tab_to_column(7);
  out.print("NAME");
  out.tab_to_column(30);
  out.print("BALANCE");
  out.tab_to_column(45);
  out.print("FLAG", true);
  out.print(rule, true);
}

void chart() {
  const MasterFields master = read_master();
  const int last = index_length(master.account_count);
  std::string old_index = read_whole("TALLIX.key");
  Records accounts(read_whole("TALLIX.dat"), kAccountLength);
  const std::string today = date_text(SystemClock().today());

  std::string new_index = sorted_index(std::move(old_index), last);
  if (std::min(last, kMostAccounts) > 0) {
    replace_and_sync("TALLIX.key", new_index);
  }
  Records index(std::move(new_index), kIndexLength,
                static_cast<std::size_t>(last));

  PrinterText out;
  out.reserve(static_cast<std::size_t>(last) * 60 + 4096);
  title_line(out, master.company_name, today);
  column_heads(out);
  int line_count = 0;
  for (int position = 1; position <= last; ++position) {
    const int record =
        record_number(numeric_value(index.field(position, 5, 5)));
    const std::string_view number = accounts.field(record, 0, 5);
    out.tab_to_column(1);
    out.print(number);
    out.tab_to_column(7);
    out.print(accounts.field(record, 5, 16));
    out.tab_to_column(30);
    out.print(accounts.field(record, 21, 10));
    out.tab_to_column(45);
    const std::string_view flag = accounts.field(record, 31, 1);
    out.print(flag);
    out.print(flag == "D" || flag == "d" ? "**DELETED**" : " ", true);
    if (++line_count >= kPageLines) {
      line_count = 0;
      title_line(out, master.company_name, today);
      column_heads(out);
    }
  }
  append_and_sync("LPT1.PRN", out.bytes());
}

}  // namespace

}  // namespace tallix::bench

int main() {
  return tallix::bench::run_floor("tallix-floor-chart", tallix::bench::chart);
}
