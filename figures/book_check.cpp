/*
 * Goes through loaded books and gives one line of text for each problem it reports, such as
 * damaged numbers, repeated numbers or counts beyond the records on file. The account records are
 * checked first, then the index entries, the transactions and the files, and the lines come out in
 * that order. The stored text comes from the loaded books, while the chart lines and posted
 * transactions of the figures tell what that text was taken to mean. A problem found does not stop
 * the checks after it.
 */
#include "figures/book_check.hpp"

#include <cmath>

#include "books/account_names.hpp"
#include "books/entry_rules.hpp"
#include "common/machine/number_text.hpp"

namespace tallix {

namespace {

// Strips blanks and NUL characters from both ends, no other white space. The result points into
// the argument's characters, so these must outlive it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
    text.remove_suffix(1);
  }
  while (!text.empty() && (text.front() == ' ' || text.front() == '\0')) {
    text.remove_prefix(1);
  }
  return text;
}

std::string quoted(std::string_view text) {
  std::string out(1, '"');
  out += text;
  out += '"';
  return out;
}

// A counted value in its shortest exact form: "1", "0.5", "-12.25".
std::string shortest(const Amount& amount) {
  // Zeros go first and stop at the point, so "100.000" becomes "100." and then "100", keeping the
  // zeros before the point.
  std::string text = amount.text(Amount::kMostPlaces);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Shows the stored text beside the amount it was counted as, so the reader sees both.
std::string plain_decimal_problem(const char* what, std::string_view text,
                                  const Amount& counted) {
  return std::string(what) + " " + quoted(trimmed(text)) +
         " is not a plain decimal (counts as " + shortest(counted) + ")";
}

class BookCheck {
 public:
  explicit BookCheck(const Figures& figures)
      : figures_(figures), books_(figures.books()) {}

  std::vector<std::string> run() {
    check_account_records();
    check_index_entries();
    check_transactions();
    check_files();
    // Moving the member out saves a copy but leaves the object without its lines, so an object is
    // good for one run.
    return std::move(lines_);
  }

 private:
  void add(const std::string& about, const std::string& problem) {
    lines_.push_back(about + ": " + problem);
  }

  // The chart line of each account record; none when no entry holds it.
  std::vector<const ChartAccount*> lines_by_record() const {
    // Slot i stands for record i + 1, and a slot left null means that no chart line names that
    // record.
    std::vector<const ChartAccount*> by_record(books_.account_records.size(),
                                               nullptr);
    for (const ChartAccount& line : figures_.accounts()) {
      // Record number 0 marks a line without a record. Any other must lie between 1 and the number
      // of account records, as it is used directly as a subscript: record 3 goes to slot 2.
      if (line.record_number != 0) {
        by_record[static_cast<std::size_t>(line.record_number - 1)] = &line;
      }
    }
    return by_record;
  }

  // The line the look-up finds for a number value.
  const ChartAccount* found_line(float value) const {
    // The look-up takes text, so the value is turned into text first. Its answer counts from 0.
    const std::optional<int> found = figures_.look_up(number_text(value));
    if (!found) return nullptr;
    return &figures_.accounts()[static_cast<std::size_t>(*found)];
  }

  void check_account_records() {
    const std::vector<const ChartAccount*> by_record = lines_by_record();
    for (std::size_t i = 0; i < books_.account_records.size(); ++i) {
      const Account& account = books_.account_records[i];
      const int record = static_cast<int>(i) + 1;
      const std::string about = "Account record " + std::to_string(record) +
                                " (number " +
                                std::string(trimmed(account.number)) + ")";
      const std::optional<float> value = account_number_value(account.number);
      // Written as a negated range so that a value failing both comparisons, such as NaN, is
      // reported too.
      if (!value || !(*value >= 1.0F && *value <= 4000.0F)) {
        add(about, "number " + quoted(trimmed(account.number)) +
                       " is outside 1 to 4000");
      }
      const ChartAccount* line = by_record[i];
      if (line == nullptr) {
        add(about, "no index entry holds it; it is never found");
      } else if (line->never_found && line->number) {
        // The look-up gives the line that wins this number. It is named by its account record if
        // it has one, otherwise by its index entry.
        const ChartAccount* first = found_line(*line->number);
        if (first != nullptr && first->record_number != 0) {
          add(about, "the number of account record " +
                         std::to_string(first->record_number) +
                         " again; it is never found");
        } else if (first != nullptr) {
          add(about, "the number of index entry " +
                         std::to_string(first->index_position) +
                         " again; it is never found");
        }
      }
      if (!Amount::read_plain(account.beginning_balance)) {
        // Without a chart line the amount is shown as a default one. Liability and income openings
        // have their sign turned for display: an opening of -250 is shown as 250.
        const Amount counted = line != nullptr ? line->opening : Amount{};
        const bool credit =
            line != nullptr && (line->kind == AccountKind::kLiability ||
                                line->kind == AccountKind::kIncome);
        add(about, plain_decimal_problem("beginning balance",
                                         account.beginning_balance,
                                         credit ? -counted : counted));
      }
    }
  }

  void check_index_entries() {
    const int count = static_cast<int>(books_.index_entries.size());
    // Indexed by record number, with slot 0 unused; 0 as a value means that no entry has claimed
    // the record yet.
    std::vector<int> first_holder(static_cast<std::size_t>(count) + 1, 0);
    for (int position = 1; position <= count; ++position) {
      const AccountFiles::IndexEntry& entry =
          books_.index_entries[static_cast<std::size_t>(position - 1)];
      const std::string about = "Index entry " + std::to_string(position);
      if (!account_number_value(entry.index_number)) {
        add(about, "number " + quoted(entry.index_number) +
                       " is beyond the number range; it is never found");
      }
      const std::optional<float> value =
          numeric_value_in_range(entry.record_number);
      // A whole number from 1 to the count of entries passes; with 20 entries, 0, 21 and 2.5 are
      // all damaged.
      const bool whole = value && *value >= 1.0F &&
                         *value <= static_cast<float>(count) &&
                         std::floor(*value) == *value;
      if (!whole) {
        add(about,
            "record number " + quoted(entry.record_number) + " is damaged");
        // Skipping the rest keeps a damaged value from being used as a subscript below.
        continue;
      }
      int& holder = first_holder[static_cast<std::size_t>(*value)];
      if (holder != 0) {
        add(about, "record number " + quoted(entry.record_number) +
                       " is also held by index entry " +
                       std::to_string(holder));
      } else {
        // The first holder stays: if entries 2, 5 and 7 hold record 3, both 5 and 7 are reported
        // against entry 2.
        holder = position;
      }
    }
  }

  // Reports at most one problem for a side, the first that applies: blank, not on file, damaged
  // entry, then a flag that refuses this side.
  void check_side(const std::string& about, EntrySide side,
                  std::string_view number, const std::optional<int>& line,
                  bool damaged) {
    const std::string_view text = trimmed(number);
    const auto add_problem = [&](SideProblem problem, int index_entry = 0) {
      add(about, describe(problem, side, text, index_entry));
    };
    if (blank_side(number)) {
      add_problem(SideProblem::kBlank);
      return;
    }
    if (!line) {
      add_problem(SideProblem::kNotOnFile);
      return;
    }
    const ChartAccount& account =
        figures_.accounts()[static_cast<std::size_t>(*line)];
    if (damaged) {
      add_problem(SideProblem::kDamagedEntry, account.index_position);
      return;
    }
    if (const std::optional<SideProblem> refusal =
            refusal_of_flag(account.account.flag(), side)) {
      add_problem(*refusal);
    }
  }

  void check_transactions() {
    // These checks are independent, so one transaction can give several lines.
    for (const PostedTransaction& transaction : figures_.transactions()) {
      const Transaction& stored = figures_.stored(transaction);
      const std::string about =
          "Transaction " + std::to_string(transaction.number);
      if (!transaction.plain_amount) {
        add(about,
            plain_decimal_problem("amount", stored.amount, transaction.amount));
      }
      if (!transaction.date) {
        add(about, "date " + quoted(trimmed(stored.date)) + " is not a date");
      }
      check_side(about, EntrySide::kPlus, stored.plus_account,
                 transaction.plus_line, transaction.plus_damaged);
      check_side(about, EntrySide::kMinus, stored.minus_account,
                 transaction.minus_line, transaction.minus_damaged);
      // The plus line must be present first: two absent optionals compare equal, and two unknown
      // accounts would otherwise count as the same one.
      if (transaction.plus_line &&
          transaction.plus_line == transaction.minus_line) {
        add(about, describe(SideProblem::kSameAccount, EntrySide::kPlus,
                            trimmed(stored.plus_account)));
      }
      if (!transaction.cycle) {
        add(about,
            "cycle " + quoted(trimmed(stored.cycle)) + " is outside 1 to 12");
      }
    }
  }

  void check_count(const BookFile& file, const char* what, std::size_t count,
                   int on_file) {
    // A count of 12 with 10 on file is reported; 10 or fewer passes. The number on file must not
    // be negative, because the cast would make it huge.
    if (count > static_cast<std::size_t>(on_file)) {
      add(file.name, std::string("the ") + what + " " + std::to_string(count) +
                         " is beyond the " + std::to_string(on_file) +
                         " records on file");
    }
  }

  void check_files() {
    const std::vector<BookFile>& files = books_.files;
    // The counts belong to fixed places in the file list, so a shorter list skips them and the
    // subscripts stay in range.
    if (files.size() >= 7) {
      check_count(files[1], "account count", books_.account_records.size(),
                  books_.account_records_on_file);
      check_count(files[2], "account count", books_.index_entries.size(),
                  books_.index_entries_on_file);
      check_count(files[5], "transaction count", books_.transactions.size(),
                  books_.transactions_on_file);
    }
    for (const BookFile& file : files) {
      // A file without sharing details gives no line; one open both ways gives a single combined
      // line.
      if (!file.sharing) continue;
      const FileSharing& sharing = *file.sharing;
      if (sharing.others_read && sharing.others_write) {
        add(file.name, "readable and writable by other users (chmod 600)");
      } else if (sharing.others_read) {
        add(file.name, "readable by other users (chmod 600)");
      } else if (sharing.others_write) {
        add(file.name, "writable by other users (chmod 600)");
      }
    }
  }

  // Held by reference: the figures must outlive this object.
  const Figures& figures_;
  const LoadedBooks& books_;
  std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> check_books(const Figures& figures) {
  return BookCheck(figures).run();
}

}  // namespace tallix
