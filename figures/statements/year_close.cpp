/*
 * Finds what in the figures stands against closing them, tests the account numbers typed for the
 * retained earnings and the drawings, and works out the close. make_year_close reads the data
 * files as bytes, puts the new values into their fixed fields and returns the result as a
 * YearClose: names of files to copy, the closed year's recomputed months and the new year's files.
 * Accounts with a figure too wide for its field are named in too_wide beside that result. The
 * account lines it takes are used as given, so they should come from the two functions that test
 * them.
 */
#include "figures/statements/year_close.hpp"

#include <algorithm>

#include "books/account_kind.hpp"
#include "books/account_record.hpp"
#include "books/book_file_names.hpp"
#include "books/brought_forward_record.hpp"
#include "books/closed_cycles.hpp"
#include "books/closed_cycles_record.hpp"
#include "books/month_amounts_record.hpp"
#include "books/reconciliation_files.hpp"
#include "books/year_end.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/field_text.hpp"
#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"
#include "figures/model/brought_forward.hpp"
#include "figures/model/figures.hpp"
#include "figures/model/month_activity.hpp"
#include "figures/statements/net_income.hpp"

namespace tallix {

namespace {

// The widest beginning balance the close writes into an account record.
constexpr std::size_t kMostBalance = 9;

}  // namespace

std::vector<std::string> figures_problems(const Figures& figures) {
  std::vector<std::string> problems;
  const LoadedBooks& books = figures.books();
  // Account records and index entries are counted apart, but a shortage of either or both gives
  // this one message.
  if (books.account_records_on_file <
          static_cast<int>(books.account_records.size()) ||
      books.index_entries_on_file <
          static_cast<int>(books.index_entries.size())) {
    problems.emplace_back("the account count is beyond the records on file");
  }
  if (books.transactions_on_file <
      static_cast<int>(books.transactions.size())) {
    problems.emplace_back(
        "the transaction count is beyond the records on file");
  }
  for (const ChartAccount& line : figures.accounts()) {
    // Record number 0 marks an index entry with no usable account record, so its beginning balance
    // is not tested as well.
    if (line.record_number == 0) {
      problems.push_back("index entry " + std::to_string(line.index_position) +
                         " is damaged");
    } else if (!Amount::read_plain(line.account.beginning_balance())) {
      problems.push_back("account " +
                         std::string(trimmed_field(line.account.number())) +
                         ": the beginning balance is no plain decimal");
    }
  }
  // One transaction can give two problems, one for its amount and one for its posting; several
  // faults in the posting still make a single line.
  for (const PostedTransaction& t : figures.transactions()) {
    const std::string about = "transaction " + std::to_string(t.number);
    if (!t.plain_amount) {
      problems.push_back(about + ": the amount is no plain decimal");
    }
    if (!t.plus_line || !t.minus_line || t.plus_damaged || t.minus_damaged) {
      problems.push_back(about + ": posted to \"Accounts not on file\"");
    }
  }
  return problems;
}

std::optional<ChartLine> retained_earnings_line(
    const Figures& figures, const std::string& typed_number) {
  const std::optional<ChartLine> line = figures.look_up(typed_number);
  if (!line) return std::nullopt;
  const ChartAccount& account = figures.account(*line);
  // Being an equity account is asked for only where the books set a range with a first account.
  // Without one, any liability account that is on file, not deleted and no title will do.
  const bool range = figures.books().equity_range &&
                     figures.books().equity_range->first_account;
  if (account.kind != AccountKind::kLiability || account.deleted() ||
      account.title() || account.record_number == 0 ||
      (range && !account.equity)) {
    return std::nullopt;
  }
  return line;
}

// Unlike the retained earnings, drawings must be marked as equity in every case. A line already in
// `taken` is refused because the close subtracts once per entry: a closing of 300 listed twice
// would take 600 from the retained earnings.
std::optional<ChartLine> drawings_line(const Figures& figures,
                                       const std::string& typed_number,
                                       const std::vector<ChartLine>& taken) {
  const std::optional<ChartLine> line = figures.look_up(typed_number);
  if (!line) return std::nullopt;
  const ChartAccount& account = figures.account(*line);
  if (!account.equity || account.deleted() || account.title() ||
      account.record_number == 0 ||
      std::find(taken.begin(), taken.end(), *line) != taken.end()) {
    return std::nullopt;
  }
  return line;
}

Amount year_end_balance(const Figures& figures, ChartLine line) {
  const TrialBalance balance = figures.trial_balance(0);
  // The trial balance is debit positive, so a liability's closing of -500 is given as 500.
  return -balance.accounts[static_cast<std::size_t>(line.at())].closing;
}

YearClose make_year_close(Storage& storage, const Figures& figures,
                          ChartLine retained_line, int year,
                          const std::vector<ChartLine>& drawings_lines) {
  const LoadedBooks& books = figures.books();
  const std::string& drive = books.master.data_drive;
  YearClose close;

  // The closed year: every file as it stands, the year to date recomputed.
  const std::string months_name =
      data_file_name(drive, kYearToDateFileName, storage);
  // The month fields are put over the bytes as read, so the rest of the file goes along unchanged.
  // A file that cannot be had starts as no bytes.
  std::vector<std::uint8_t> months =
      file_bytes_of(storage, months_name).value_or(std::vector<std::uint8_t>{});
  int month_records = 0;
  {
    // The months' activity is let go once the year to date is made.
    const MonthActivity activity(figures);
    // Kept outside the block, because the new year's months need the count after the activity
    // itself is gone.
    month_records = activity.records();
    for (int record = 1; record <= activity.records(); ++record) {
      const std::size_t at = kMonthAmountsLayout.record_at(record);
      bool fits = true;
      for (int month = 1; month <= kMonths; ++month) {
        const MonthField field = month_field(month);
        const std::string text = shortest_decimal(activity.of(record, month));
        // Once false it stays false for the record, so an account is named once however many of
        // its months are too wide.
        fits = fits && text.size() <= static_cast<std::size_t>(
                                          kMonthAmountsLayout.width(field));
        kMonthAmountsLayout.put(months, at, field, text);
      }
      if (!fits) {
        // Month records count from 1 and the account records here from 0, hence the step back by
        // one.
        close.too_wide.emplace_back(trimmed_field(books.account_records.field(
            static_cast<std::size_t>(record - 1), AccountField::kNumber)));
      }
    }
  }
  close.copied.emplace_back(MasterFile::kName);
  for (const char* file : kDataFileNames) {
    // The year to date is held above, recomputed.
    if (file == std::string_view(kYearToDateFileName)) continue;
    const std::string name = data_file_name(drive, file, storage);
    if (storage.exists(name)) close.copied.push_back(name);
  }
  // The logs last, the audit log after the import's.
  for (std::string& log : logs_to_archive(storage)) {
    close.copied.push_back(std::move(log));
  }
  // The bytes move into the result, but the name is copied, as the new year's file of months goes
  // under the same one.
  close.year_to_date = {months_name, std::move(months)};

  // The new year: each account opens at its closing balance, income and
  // expenses at 0, the retained earnings with the year's net income.
  const std::string accounts_name =
      data_file_name(drive, kAccountFileName, storage);
  std::vector<std::uint8_t> accounts =
      file_bytes_of(storage, accounts_name)
          .value_or(std::vector<std::uint8_t>{});
  {
    // The trial balance is let go once the accounts open at it.
    const TrialBalance balance = figures.trial_balance(0);
    // The drawings close into the retained earnings with the net income.
    Amount retained_gains = net_income(figures, balance);
    // A drawings account closes as a debit, positive here, and so lowers the gains: a net income
    // of 1000 with drawings of 300 leaves 700.
    for (const ChartLine drawings : drawings_lines) {
      retained_gains -=
          balance.accounts[static_cast<std::size_t>(drawings.at())].closing;
    }
    for (const BalanceLine& line : balance.accounts) {
      // A trial balance line without an account, or whose account has no record, has no place in
      // the file to open at.
      if (!line.account) continue;
      const ChartAccount& account = figures.account(*line.account);
      if (account.record_number == 0) continue;
      // Opening balances are written in the account's own sense, so a credit account's closing
      // changes sign: -5000 opens at 5000.
      Amount opening = credit_kind(account.kind) ? -line.closing : line.closing;
      if (account.kind == AccountKind::kIncome ||
          account.kind == AccountKind::kExpense) {
        opening = Amount{};
      }
      // Drawings are equity accounts, which the test by kind above lets through, so they are set
      // to 0 here. Their balance has already gone into retained_gains and would otherwise count
      // twice.
      if (std::find(drawings_lines.begin(), drawings_lines.end(),
                    *line.account) != drawings_lines.end()) {
        opening = Amount{};
      }
      // Has to follow the two resets, which would wipe it out. A retained earnings closing of
      // -5000 with gains of 700 opens at 5700.
      if (*line.account == retained_line) opening += retained_gains;
      const std::string text = shortest_decimal(opening);
      // The limit is in characters, sign and point included: 123456.78 has nine and fits,
      // -123456.78 has ten and gets its account named.
      if (text.size() > kMostBalance) {
        close.too_wide.emplace_back(trimmed_field(account.account.number()));
      }
      // The loop goes in the trial balance's order, but the place in the file comes from the
      // account's own record number.
      kAccountLayout.put(accounts,
                         kAccountLayout.record_at(account.record_number),
                         AccountField::kBeginningBalance, text);
    }
  }
  // The new year's months: the closed year's records, every month at 0.
  std::vector<std::uint8_t> new_months = close.year_to_date.bytes;
  for (int record = 1; record <= month_records; ++record) {
    for (int month = 1; month <= kMonths; ++month) {
      kMonthAmountsLayout.put(new_months, kMonthAmountsLayout.record_at(record),
                              month_field(month), "0");
    }
  }
  std::vector<std::uint8_t> master = file_bytes_of(storage, MasterFile::kName)
                                         .value_or(std::vector<std::uint8_t>{});
  // Only these two fields are put; the others keep what the master held in the closed year.
  put_master_field(master, MasterField::kTransactionCount, number_text(0.0F));
  put_master_field(master, MasterField::kCurrentCycle, "1");
  close.new_year.push_back({accounts_name, std::move(accounts)});
  close.new_year.push_back({months_name, std::move(new_months)});
  // The new year starts with no cycle closed.
  const std::string none_closed = encode_closed_cycles(0);
  close.new_year.push_back(
      {closed_cycles_file(drive, storage),
       std::vector<std::uint8_t>(none_closed.begin(), none_closed.end())});
  // Every side the bank has not reconciled goes on in the new year's list
  // (a file of none only where there was one).
  std::string items;
  for (const BroughtForward& item : items_to_bring_forward(
           figures, read_reconciliation(storage, drive), year)) {
    items += encode_brought_forward(item);
  }
  const std::string items_name =
      data_file_name(drive, kBroughtForwardFileName, storage);
  // An empty list still has to be written over an existing file, or the items brought into the
  // closed year would stand in the new one too.
  if (!items.empty() || storage.exists(items_name)) {
    close.new_year.push_back(
        {items_name, std::vector<std::uint8_t>(items.begin(), items.end())});
  }
  close.new_year.push_back({MasterFile::kName, std::move(master)});
  return close;
}

}  // namespace tallix
