#include "figures/checks/book_check.hpp"

#include <cmath>

#include "books/account_names.hpp"
#include "books/closed_cycles.hpp"
#include "books/entry_rules.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/field_text.hpp"
#include "figures/listings/figure_column.hpp"
#include "figures/model/field_values.hpp"
#include "figures/model/month_activity.hpp"
#include "figures/statements/budget_report.hpp"
#include "figures/statements/statements_too_wide.hpp"

namespace tallix {

namespace {

std::string quoted(std::string_view text) {
  std::string out(1, '"');
  out += text;
  out += '"';
  return out;
}

// A counted value in its shortest exact form: "1", "0.5", "-12.25".
std::string shortest(const Amount& amount) {
  std::string text = amount.text(Amount::kMostPlaces);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string plain_decimal_problem(const char* what, std::string_view text,
                                  const Amount& counted) {
  return std::string(what) + " " + quoted(trimmed_field(text)) +
         " is not a plain decimal (counts as " + shortest(counted) + ")";
}

class BookCheck {
 public:
  // Without year-to-date records, the closed months are not checked.
  BookCheck(const Figures& figures,
            const RecordList<YearToDateRecord>* year_to_date,
            const ClosedCycles& closed = {})
      : figures_(figures),
        books_(figures.books()),
        year_to_date_(year_to_date),
        closed_(closed),
        balance_ranges_(balance_ranges()) {}

  std::vector<std::string> run() {
    statements_too_wide_ = statements_too_wide(figures_);
    check_account_records();
    check_index_entries();
    check_transactions();
    check_lines_that_are_no_account();
    check_files();
    return std::move(lines_);
  }

 private:
  void add(const std::string& about, const std::string& problem) {
    lines_.push_back(about + ": " + problem);
  }

  // The chart line of each account record; none when no entry holds it.
  std::vector<const ChartAccount*> lines_by_record() const {
    std::vector<const ChartAccount*> by_record(books_.account_records.size(),
                                               nullptr);
    for (const ChartAccount& line : figures_.accounts()) {
      if (line.record_number != 0) {
        by_record[static_cast<std::size_t>(line.record_number - 1)] = &line;
      }
    }
    return by_record;
  }

  // The line the look-up finds for a number value.
  const ChartAccount* found_line(float value) const {
    const std::optional<ChartLine> found = figures_.look_up(number_text(value));
    if (!found) return nullptr;
    return &figures_.account(*found);
  }

  // The months closed so far, as the record of closed cycles says: their
  // year-to-date fields were written by Close the Month. Books without the
  // record hold none that it wrote.
  int closed_months() const { return closed_.through.value_or(0); }

  // A closed month whose year-to-date field no longer agrees with the
  // journal: a transaction was entered into it after the close.
  void check_year_to_date(const std::string& about, std::size_t i,
                          const MonthActivity& activity, int closed) {
    for (int cycle = 1; cycle <= closed; ++cycle) {
      const Amount& figure = activity.of(static_cast<int>(i) + 1, cycle);
      const std::string_view field = year_to_date_->field(i, cycle);
      if (field_holds(field, figure)) continue;
      add(about, "year-to-date field " + std::to_string(cycle) + " " +
                     quoted(trimmed_field(field)) +
                     " but the transactions of cycle " + std::to_string(cycle) +
                     " give " + shortest_decimal(figure));
    }
  }

  // The highest and the lowest figure each line shows on the screen. A
  // figure's text is the wider the further it is from zero, so these two
  // are its widest.
  struct FigureRange {
    Amount highest;
    Amount lowest;
    void add(const Amount& figure) {
      if (figure > highest) highest = figure;
      if (figure < lowest) lowest = figure;
    }
    // A trial balance shows a closing balance without its sign.
    void add_unsigned(const Amount& figure) {
      add(figure.negative() ? -figure : figure);
    }
  };

  // The closing balances of the trial balances a screen can show (all
  // cycles, then through cycle 1 to 12), as ranges: each trial balance is
  // made in turn and let go, so the check takes the room of one.
  struct BalanceRanges {
    std::vector<FigureRange> lines;  // by chart line
    FigureRange not_on_file;
    FigureRange equity;
    FigureRange totals;
  };
  BalanceRanges balance_ranges() const {
    BalanceRanges ranges;
    ranges.lines.resize(figures_.accounts().size());
    for (int cycle = 0; cycle <= 12; ++cycle) {
      const TrialBalance balance = figures_.trial_balance(cycle);
      for (const BalanceLine& line : balance.accounts) {
        ranges.lines[static_cast<std::size_t>(*line.account)].add_unsigned(
            line.closing);
      }
      if (balance.not_on_file.has_amounts()) {
        ranges.not_on_file.add_unsigned(balance.not_on_file.closing);
      }
      ranges.equity.add_unsigned(balance.opening_equity.closing);
      ranges.totals.add(balance.debit_total);
      ranges.totals.add(balance.credit_total);
    }
    return ranges;
  }

  // The figures of each chart line: its opening balance, each amount of
  // its activity with the running balance after it (and so its closing
  // balance), and its closing balance through each cycle.
  std::vector<FigureRange> figure_ranges() const {
    std::vector<FigureRange> ranges(figures_.accounts().size());
    std::vector<Amount> balances(figures_.accounts().size());
    for (std::size_t line = 0; line < ranges.size(); ++line) {
      balances[line] = figures_.accounts()[line].opening;
      ranges[line].add(balances[line]);
    }
    for (const PostedTransaction& transaction : figures_.transactions()) {
      const auto post = [&](const std::optional<ChartLine>& side, bool plus) {
        if (!side) return;
        const auto line = static_cast<std::size_t>(*side);
        ranges[line].add(transaction.amount);
        if (plus) {
          balances[line] += transaction.amount;
        } else {
          balances[line] -= transaction.amount;
        }
        ranges[line].add(balances[line]);
      };
      post(transaction.plus_line, true);
      post(transaction.minus_line, false);
    }
    for (std::size_t line = 0; line < ranges.size(); ++line) {
      ranges[line].add(balance_ranges_.lines[line].highest);
      ranges[line].add(balance_ranges_.lines[line].lowest);
    }
    return ranges;
  }

  // The figure of a range that does not fit the screen's column; empty
  // when both fit.
  std::string too_wide(const FigureRange& range) const {
    for (const Amount& figure : {range.highest, range.lowest}) {
      std::string text = figures_.money(figure);
      if (!fits_column(text, kScreenFigureWidth)) return text;
    }
    return {};
  }

  void add_too_wide(const std::string& about, const std::string& figure) {
    if (figure.empty()) return;
    add(about, wider_than_the_screen(figure));
  }

  // "Accounts not on file", "Opening balance equity" and the totals, in
  // every trial balance.
  void check_lines_that_are_no_account() {
    const FigureRange& not_on_file = balance_ranges_.not_on_file;
    const FigureRange& equity = balance_ranges_.equity;
    const FigureRange& totals = balance_ranges_.totals;
    add_too_wide(std::string(kNotOnFileLine), too_wide(not_on_file));
    add_too_wide(std::string(kOpeningEquityLine), too_wide(equity));
    add_too_wide("Totals", too_wide(totals));
    // The statements' totals, which no trial balance shows.
    for (const auto& [about, problem] : statements_too_wide_.totals) {
      add(about, problem);
    }
  }

  void check_account_records() {
    const std::vector<const ChartAccount*> by_record = lines_by_record();
    const std::vector<FigureRange> ranges = figure_ranges();
    const int closed = year_to_date_ != nullptr ? closed_months() : 0;
    const std::optional<MonthActivity> activity =
        closed > 0 ? std::optional<MonthActivity>(std::in_place, figures_)
                   : std::nullopt;
    // A record the file does not hold is said once, with its file.
    const auto on_file =
        static_cast<std::size_t>(books_.account_records_on_file);
    for (std::size_t i = 0; i < books_.account_records.size() && i < on_file;
         ++i) {
      const Account& account = books_.account_records[i];
      const int record = static_cast<int>(i) + 1;
      const std::string about =
          "Account record " + std::to_string(record) + " (number " +
          std::string(trimmed_field(account.number)) + ")";
      const std::optional<float> value = account_number_value(account.number);
      if (!value || !(*value >= 1.0F && *value <= 4000.0F)) {
        add(about, "number " + quoted(trimmed_field(account.number)) +
                       " is outside 1 to 4000");
      }
      const ChartAccount* line = by_record[i];
      if (line == nullptr) {
        add(about, "no index entry holds it; it is never found");
      } else if (line->never_found && line->number) {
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
        const Amount counted = line != nullptr ? line->opening : Amount{};
        const bool credit = line != nullptr && credit_kind(line->kind);
        add(about, plain_decimal_problem("beginning balance",
                                         account.beginning_balance,
                                         credit ? -counted : counted));
      }
      for (int month = 1; month <= kMonths; ++month) {
        const std::string_view budget = books_.budget_records.field(i, month);
        if (Amount::read_plain(budget)) continue;
        const std::string what = "budget of month " + std::to_string(month);
        add(about,
            plain_decimal_problem(what.c_str(), budget,
                                  counted_amount(budget, figures_.places())));
      }
      if (line != nullptr) {
        const auto at =
            static_cast<std::size_t>(line - figures_.accounts().data());
        // A figure of the statements too wide for the screen's column is
        // said once with the account's others.
        const std::string figure = too_wide(ranges[at]);
        add_too_wide(about, figure.empty()
                                ? statements_too_wide_.screen_figure[at]
                                : figure);
        if (!statements_too_wide_.budget_problem[at].empty()) {
          add(about, statements_too_wide_.budget_problem[at]);
        }
      }
      if (activity) check_year_to_date(about, i, *activity, closed);
    }
  }

  void check_index_entries() {
    const int count = static_cast<int>(books_.index_entries.size());
    std::vector<int> first_holder(static_cast<std::size_t>(count) + 1, 0);
    for (int position = 1;
         position <= count && position <= books_.index_entries_on_file;
         ++position) {
      const AccountFiles::IndexEntry& entry =
          books_.index_entries[static_cast<std::size_t>(position - 1)];
      const std::string about = "Index entry " + std::to_string(position);
      if (!account_number_value(entry.index_number)) {
        add(about, "number " + quoted(entry.index_number) +
                       " is beyond the number range; it is never found");
      }
      const std::optional<float> value =
          numeric_value_in_range(entry.record_number);
      const bool whole = value && *value >= 1.0F &&
                         *value <= static_cast<float>(count) &&
                         std::floor(*value) == *value;
      if (!whole) {
        add(about,
            "record number " + quoted(entry.record_number) + " is damaged");
        continue;
      }
      int& holder = first_holder[static_cast<std::size_t>(*value)];
      if (holder != 0) {
        add(about, "record number " + quoted(entry.record_number) +
                       " is also held by index entry " +
                       std::to_string(holder));
      } else {
        holder = position;
      }
    }
  }

  void check_side(const std::string& about, EntrySide side,
                  std::string_view number, const std::optional<ChartLine>& line,
                  bool damaged) {
    const std::string_view text = trimmed_field(number);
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
    const ChartAccount& account = figures_.account(*line);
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
    for (const PostedTransaction& transaction : figures_.transactions()) {
      if (transaction.number > books_.transactions_on_file) continue;
      const Transaction& stored = figures_.stored(transaction);
      const std::string about =
          "Transaction " + std::to_string(transaction.number);
      if (!transaction.plain_amount) {
        add(about,
            plain_decimal_problem("amount", stored.amount, transaction.amount));
      }
      if (!transaction.date) {
        add(about,
            "date " + quoted(trimmed_field(stored.date)) + " is not a date");
      }
      check_side(about, EntrySide::kPlus, stored.plus_account,
                 transaction.plus_line, transaction.plus_damaged);
      check_side(about, EntrySide::kMinus, stored.minus_account,
                 transaction.minus_line, transaction.minus_damaged);
      if (transaction.plus_line &&
          transaction.plus_line == transaction.minus_line) {
        add(about, describe(SideProblem::kSameAccount, EntrySide::kPlus,
                            trimmed_field(stored.plus_account)));
      }
      if (!transaction.cycle) {
        add(about, "cycle " + quoted(trimmed_field(stored.cycle)) +
                       " is outside 1 to 12");
      }
    }
  }

  // Once for the whole file: the records it does not hold read as zero
  // bytes, and a line for each of their empty fields would bury the one
  // that matters.
  void check_count(const BookFile& file, const char* what, std::size_t count,
                   int on_file) {
    if (count > static_cast<std::size_t>(on_file)) {
      add(file.name, "holds " + std::to_string(on_file) + " of the " +
                         std::to_string(count) + " " + what + " counted");
    }
  }

  void check_files() {
    const BookFiles& files = books_.files;
    if (!files.master.name.empty()) {
      check_count(files.accounts, "accounts", books_.account_records.size(),
                  books_.account_records_on_file);
      check_count(files.index, "index entries", books_.index_entries.size(),
                  books_.index_entries_on_file);
      check_count(files.journal, "transactions", books_.transactions.size(),
                  books_.transactions_on_file);
      if (!books_.equity_range) {
        add(files.equity_range.name,
            "the equity range is damaged: its first account must be a "
            "number from 1001 to 2000, or blank");
      }
    }
    for (const BookFile* each : files.all()) {
      const BookFile& file = *each;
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
    check_private_places();
  }

  // The backup of the master file, the printer file and the exports are as
  // private as the books; the folders of the books may be written by their
  // owner only, or another user could put files in place of the books'.
  void check_private_places() {
    const auto shared = [](const FileSharing& sharing) {
      if (sharing.others_read && sharing.others_write) {
        return "readable and writable by other users";
      }
      return sharing.others_read ? "readable by other users"
                                 : "writable by other users";
    };
    for (const BookFile& file : books_.private_files) {
      if (file.sharing &&
          (file.sharing->others_read || file.sharing->others_write)) {
        add(file.name, std::string(shared(*file.sharing)) + " (chmod 600)");
      }
    }
    for (const BookFile& folder : books_.private_folders) {
      if (folder.sharing &&
          (folder.sharing->others_read || folder.sharing->others_write)) {
        add(folder.name, std::string(shared(*folder.sharing)) + " (chmod 700)");
      }
    }
    for (const BookFile& folder : books_.book_folders) {
      if (folder.sharing && folder.sharing->others_write) {
        add(folder.name == "." ? std::string("The folder of the books")
                               : "The drive folder " + folder.name + "/",
            "writable by other users, who could put files in place of the "
            "books' (chmod go-w " +
                folder.name + ")");
      }
    }
  }

  const Figures& figures_;
  const LoadedBooks& books_;
  const RecordList<YearToDateRecord>* year_to_date_ = nullptr;
  ClosedCycles closed_;
  const BalanceRanges balance_ranges_;
  StatementsTooWide statements_too_wide_;
  std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> check_books(const Figures& figures) {
  return BookCheck(figures, nullptr).run();
}

std::vector<std::string> check_books(
    const Figures& figures, const RecordList<YearToDateRecord>& year_to_date,
    const ClosedCycles& closed) {
  return BookCheck(figures, &year_to_date, closed).run();
}

std::optional<std::string> cycles_never_closed(const Figures& figures,
                                               const ClosedCycles& closed) {
  const float current = figures.books().master.current_cycle;
  if (!(current >= 1.0F && current <= 12.0F)) return std::nullopt;
  const int first = closed.through.value_or(0) + 1;
  const int last = static_cast<int>(current) - 1;
  if (first > last) return std::nullopt;
  if (first == last) {
    return "Cycle " + std::to_string(first) +
           " was never closed by Close the Month: no year-to-date figures "
           "for it";
  }
  return "Cycles " + std::to_string(first) + " to " + std::to_string(last) +
         " were never closed by Close the Month: no year-to-date figures for "
         "them";
}

}  // namespace tallix
