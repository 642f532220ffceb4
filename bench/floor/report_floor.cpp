// The least any program can do for the activity report to the printer:
// read the four files whole, find each account by a hash of the index
// numbers' values, and append the listing to LPT1.PRN in one write.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/console/clock.hpp"
#include "common/files/system_clock.hpp"
#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "floor/floor_files.hpp"

namespace tallix::bench {

namespace {

constexpr std::string_view kNotOnFileMark = "**NOT ON FILE** ";
constexpr std::size_t kTransactionLength = 51;
constexpr std::size_t kIndexLength = 10;
constexpr std::size_t kAccountLength = 42;

// -0 and 0 are one value.
float key_of(float value) { return value == 0.0F ? 0.0F : value; }

// The first index entry of each number value, and its account's record
// number once a look-up has asked for it.
class AccountNames {
 public:
  explicit AccountNames(float account_count)
      : last_(index_length(account_count)),
        index_(read_whole("TALLIX.key"), kIndexLength,
               static_cast<std::size_t>(last_)),
        accounts_(read_whole("TALLIX.dat"), kAccountLength) {
    first_entry_.reserve(static_cast<std::size_t>(last_));
    for (int position = 1; position <= last_; ++position) {
      const float value = numeric_value(index_.field(position, 0, 5));
      first_entry_.try_emplace(key_of(value), Entry{position, 0});
    }
  }

  // The name as stored, or the not-on-file mark (also for a number beyond
  // the number range, which has no value). Valid until the next call.
  std::string_view name_shown(std::optional<float> value) {
    if (!value) return kNotOnFileMark;
    const auto found = first_entry_.find(key_of(*value));
    if (found == first_entry_.end()) return kNotOnFileMark;
    Entry& entry = found->second;
    if (entry.record == 0) {
      entry.record =
          record_number(numeric_value(index_.field(entry.position, 5, 5)));
    }
    return accounts_.field(entry.record, 5, 16);
  }

 private:
  struct Entry {
    int position;
    int record;  // 0 until a look-up has read it
  };

  int last_;
  Records index_;
  Records accounts_;
  std::unordered_map<float, Entry> first_entry_;
};

float add_to_total(float total, double amount) {
  return single_precision(static_cast<double>(total) + amount);
}

void report() {
  const MasterFields master = read_master();
  // Past record 32767 the loop stops before it reads.
  const float last = master.transaction_count;
  Records journal(
      read_whole("TLtran.DAT"), kTransactionLength,
      last >= 1.0F ? static_cast<std::size_t>(std::fmin(last, 32767.0F)) : 0);
  AccountNames names(master.account_count);
  const std::string today = date_text(SystemClock().today());

  PrinterText out;
  out.reserve(journal.bytes().size() * 3);
  out.print("\fActivity Listing - " + master.company_name + " Date: " + today,
            true);
  out.print("TRANS");
  out.tab_to_column(10);
  out.print("DESCRIPTION");
  out.tab_to_column(40);
  out.print("AMT");
  out.tab_to_column(60);
  out.print("DATE");
  out.tab_to_column(70);
  out.print("CYCLE", true);
  out.tab_to_column(10);
  out.print("+ ACCOUNT");
  out.tab_to_column(40);
  out.print("- ACCOUNT", true);
  out.print(std::string(76, '-'), true);

  float plus_total = 0.0F;
  float minus_total = 0.0F;
  std::string side;
  for (int number = 1; static_cast<float>(number) <= last; ++number) {
    if (number > 32767) throw ErrorStop(StopKind::kOverflow);
    const std::string_view amount = journal.field(number, 23, 10);
    const std::string_view plus = journal.field(number, 43, 4);
    const std::string_view minus = journal.field(number, 47, 4);
    out.print(printed_number(static_cast<float>(number)));
    out.tab_to_column(10);
    out.print(journal.field(number, 0, 20));
    out.tab_to_column(40);
    out.print(amount);
    out.tab_to_column(60);
    out.print(journal.field(number, 33, 10));
    out.tab_to_column(70);
    out.print(journal.field(number, 20, 3), true);
    out.tab_to_column(10);
    const std::optional<float> plus_value = numeric_value_in_range(plus);
    const std::optional<float> minus_value = numeric_value_in_range(minus);
    side.assign(plus).append(" ").append(names.name_shown(plus_value));
    out.print(side);
    out.tab_to_column(40);
    side.assign(minus).append(" ").append(names.name_shown(minus_value));
    out.print(side, true);
    out.print(" ", true);
    // A side counts when its account number reads as a number above 0.
    const bool plus_counts = plus_value && *plus_value > 0.0F;
    const bool minus_counts = minus_value && *minus_value > 0.0F;
    if (plus_counts || minus_counts) {
      const double value = double_numeric_value(amount);
      if (plus_counts) plus_total = add_to_total(plus_total, value);
      if (minus_counts) minus_total = add_to_total(minus_total, value);
    }
  }

  out.print("TOTAL PLUS ACCTS = $");
  out.print(printed_number(plus_total));
  out.print("// TOTAL MINUS ACCTS = $");
  out.print(printed_number(minus_total), true);
  out.print(plus_total != minus_total ? "** OUT OF BALANCE **" : " ", true);
  append_and_sync("LPT1.PRN", out.bytes());
}

}  // namespace

}  // namespace tallix::bench

int main() {
  return tallix::bench::run_floor("tallix-floor-report", tallix::bench::report);
}
