/*
 * Writes the books as one plain-text journal: a heading, the commodity, the accounts, one entry
 * for the opening balances and then an entry for each transaction that can be exported. The
 * account names are made once, in the order of the chart, and the declarations and postings all
 * pick them by chart line, so an account is spelled the same throughout. Money goes through
 * money_in, which gives every amount the places of the books. The number returned counts
 * transactions only, not the opening entry.
 */
#include <string>

#include "reports/figures/export_names.hpp"
#include "reports/figures/export_writers.hpp"

namespace tallix {

namespace {

// A commodity of anything but letters is quoted: "X.Y2".
std::string commodity_symbol(const std::string& currency) {
  // Only capitals and "$" stay bare, so a symbol with a small letter is quoted as well.
  for (const char c : currency) {
    if (!(c >= 'A' && c <= 'Z') && c != '$') {
      std::string quoted(1, '"');
      quoted += currency;
      quoted += '"';
      return quoted;
    }
  }
  return currency;
}

// An amount in the commodity: "$12.50", "-$12.50", "12.50 EUR".
std::string money_in(const Figures& figures, const Amount& amount,
                     const std::string& currency) {
  const std::string text = figures.money(amount);
  if (currency == "$") {
    if (!text.empty() && text.front() == '-') return "-$" + text.substr(1);
    return "$" + text;
  }
  return text + " " + currency;
}

// R is revenue and X is expense among hledger's account types. An account of no known kind is
// declared as an asset, so every declaration carries a type.
std::string_view hledger_type(AccountKind kind) {
  switch (kind) {
    case AccountKind::kLiability:
      return "L";
    case AccountKind::kIncome:
      return "R";
    case AccountKind::kExpense:
      return "X";
    case AccountKind::kAsset:
    case AccountKind::kNone:
      break;
  }
  return "A";
}

// hledger ends a description at any ";", ledger at a ";" behind two
// blanks: those become ",".
std::string description_text(std::string_view field, bool hledger) {
  // Converted first and searched afterwards: in UTF-8 the byte of ";" is never part of a longer
  // character, so replacing it harms no other letter.
  std::string text = field_utf8(field);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ';') continue;
    // For ledger "rent  ;May" becomes "rent  ,May", while "rent ;May" stays as it is.
    const bool after_blanks =
        i >= 2 && text[i - 1] == ' ' && text[i - 2] == ' ';
    if (hledger || after_blanks) text[i] = ',';
  }
  return text;
}

// Two blanks must stand before the amount: an account name may hold single blanks, and both tools
// end it only at two.
void add_posting(std::string& entry, std::string_view account,
                 const std::string& amount) {
  entry += "    ";
  entry += account;
  entry += "  ";
  entry += amount;
  entry += '\n';
}

void posting(TextSink& sink, std::string_view account,
             const std::string& amount) {
  sink.write("    ");
  sink.write(account);
  sink.write("  ");
  sink.write(amount);
  sink.write("\n");
}

}  // namespace

// The journal of plain-text accounting: hledger's and ledger's differ only
// in how accounts and tags are declared.
int write_journal_export(const Figures& figures, bool hledger,
                         const ExportOptions& options, TextSink& sink) {
  const std::string currency =
      commodity_symbol(export_currency(options, NameStyle::kJournal));
  const std::vector<std::string> names =
      export_account_names(figures, NameStyle::kJournal);
  const std::string equity(opening_equity_name(NameStyle::kJournal));
  const std::string company = field_utf8(figures.books().master.company_name);

  sink.write("; The books of " + std::string(company) + "\n\n");
  // The declaration gives the commodity the places of the books.
  const std::string sample = money_in(figures, Amount::whole(1000), currency);
  if (hledger) {
    sink.write("commodity " + sample + "\n\n");
  } else {
    sink.write("commodity " + currency + "\n    format " + sample + "\n");
    sink.write("tag cycle\n\n");
  }
  for (std::size_t line = 0; line < names.size(); ++line) {
    const ChartAccount& account = figures.accounts()[line];
    // An index entry without a record is not declared. Figures gives it no opening balance and
    // notes a reason against each transaction that reaches it, so nothing is posted to it below.
    if (account.record_number == 0) continue;
    sink.write("account " + names[line]);
    if (hledger) {
      sink.write("  ; type: ");
      sink.write(hledger_type(account.kind));
    }
    sink.write("\n");
  }
  sink.write("account " + equity + (hledger ? "  ; type: E\n" : "\n"));

  const std::string date = iso_date(openings_date(figures, options.today));
  Amount openings;
  std::string opening_postings;
  for (std::size_t line = 0; line < names.size(); ++line) {
    const ChartAccount& account = figures.accounts()[line];
    if (account.opening.is_zero()) continue;
    openings += account.opening;
    opening_postings += "    " + names[line] + "  " +
                        money_in(figures, account.opening, currency) + "\n";
  }
  if (!opening_postings.empty()) {
    sink.write("\n" + date + " Opening balances\n");
    sink.write(opening_postings);
    // Openings of 500.00 and -300.00 sum to 200.00, so equity takes -200.00 and the entry comes to
    // zero. When the sum is zero already, the postings balance without it.
    if (!openings.is_zero()) {
      posting(sink, equity, money_in(figures, -openings, currency));
    }
  }

  int written = 0;
  std::string entry;
  for (const PostedTransaction& transaction : figures.transactions()) {
    // Must come first: the date and both lines are used below without a check, and Figures notes a
    // reason whenever one of them is missing.
    if (!transaction.exportable()) continue;
    // The record's fields as they stand, without a copy of the record; the
    // entry made whole, then written at once.
    const auto field = [&](int n) {
      // Transactions are numbered from 1, their records from 0.
      return figures.books().transactions.field(
          static_cast<std::size_t>(transaction.number - 1), n);
    };
    entry.assign("\n");
    entry += iso_date(*transaction.date);
    entry += " (";
    entry += std::to_string(transaction.number);
    entry += ") ";
    entry += description_text(field(1), hledger);
    // hledger gets the cycle on the entry's first line, ledger on an indented line of its own.
    entry += hledger ? "  ; cycle: " : "\n    ; cycle: ";
    entry += field_utf8(field(2));
    entry += "\n";
    // The same amount goes in once as it is and once negated, so each entry sums to zero.
    add_posting(entry, names[static_cast<std::size_t>(*transaction.plus_line)],
                money_in(figures, transaction.amount, currency));
    add_posting(entry, names[static_cast<std::size_t>(*transaction.minus_line)],
                money_in(figures, -transaction.amount, currency));
    sink.write(entry);
    ++written;
  }
  return written;
}

}  // namespace tallix
