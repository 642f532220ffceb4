/*
 * Writes the books as a plain-text journal, in order: a heading, the commodity, the accounts, the
 * openings, the transactions by date and, for hledger with a budget, the budget rules. One list of
 * names, indexed by chart line, serves declarations and postings alike, so an account is spelled
 * the same in both. The currency symbol is likewise settled once, quotes and all, before the first
 * amount. The count returned is of transactions; the opening entry is not in it.
 */
#include <string>
#include <utility>

#include "figures/export/date_order.hpp"
#include "figures/export/names.hpp"
#include "figures/export/opening_entry.hpp"
#include "figures/export/writers.hpp"

namespace tallix {

namespace {

constexpr std::string_view kIndent = "    ";
constexpr std::string_view kGap = "  ";

// A commodity of anything but letters is quoted: "X.Y2".
std::string commodity_symbol(const std::string& currency) {
  // One other character is enough: "USD" and "$" come back as they are, while "X.Y2" is quoted for
  // its ".".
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

// An amount in the commodity: "$12.50", "-$12.50", "12.50 EUR", added to
// the end of `out`.
void append_money_in(std::string& out, const Figures& figures,
                     const Amount& amount, const std::string& currency) {
  // `out` may hold earlier text, so the places of the "$" and the sign are counted from here: "$"
  // and then "-12.50" make "$-12.50", and swapping the first two characters gives "-$12.50".
  const std::size_t start = out.size();
  if (currency == "$") {
    // The sign, when there is one, goes before the "$".
    out += '$';
    figures.append_money(out, amount);
    if (out[start + 1] == '-') std::swap(out[start], out[start + 1]);
    return;
  }
  figures.append_money(out, amount);
  out += ' ';
  out += currency;
}

std::string money_in(const Figures& figures, const Amount& amount,
                     const std::string& currency) {
  std::string text;
  append_money_in(text, figures, amount, currency);
  return text;
}

// Equity is asked before the kind, as it is for the roots of the names, so type and root agree. An
// account of no kind is "A" because its name stands under Assets:Unclassified.
std::string_view hledger_type(const ChartAccount& account) {
  if (account.equity) return "E";
  switch (account.kind) {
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
// blanks: those become ",". Added to the end of `out`.
void append_description(std::string& out, std::string_view field,
                        bool hledger) {
  const std::size_t start = out.size();
  append_field_utf8(out, field);
  for (std::size_t i = start; i < out.size(); ++i) {
    if (out[i] != ';') continue;
    // Looking back stops at `start`, so blanks written before the description do not count. For
    // ledger "rent; May" keeps its ";" and "rent  ; May" becomes "rent  , May". One byte replaces
    // one, so the loop's positions hold.
    const bool after_blanks =
        i >= start + 2 && out[i - 1] == ' ' && out[i - 2] == ' ';
    if (hledger || after_blanks) out[i] = ',';
  }
}

void add_posting(std::string& text, std::string_view account,
                 const Figures& figures, const Amount& amount,
                 const std::string& currency, std::string_view status = {}) {
  text += kIndent;
  // A mark must bring its own blank, as "* " does: nothing is put between it and the account.
  text += status;
  text += account;
  // Account names hold single blanks, as in "Assets:0557 Cash", so it takes two to end the name
  // and begin the amount.
  text += kGap;
  append_money_in(text, figures, amount, currency);
  text += '\n';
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
    // Such a line gets no declaration but keeps its place in `names`, which the postings index by
    // chart line.
    if (account.record_number == 0) continue;
    sink.write("account " + names[line]);
    if (hledger) {
      sink.write("  ; type: ");
      sink.write(hledger_type(account));
    }
    sink.write("\n");
  }
  sink.write("account " + equity + (hledger ? "  ; type: E\n" : "\n"));
  // One answer for both the account declared here and the rules written at the end, so neither
  // comes without the other; ledger gets neither.
  const bool budget = hledger && options.budget;
  if (budget) {
    sink.write("account " + std::string(kBudgetEquityName) + "  ; type: E\n");
  }

  const std::string date = iso_date(openings_date(figures, options.today));
  const OpeningEntry opening = opening_entry(figures, options);
  if (!opening.postings.empty()) {
    std::string text = "\n" + date + " Opening balances\n";
    for (const OpeningPosting& posting : opening.postings) {
      add_posting(text, names[posting.line], figures, posting.amount, currency,
                  posting.mark);
    }
    // The other side of the openings: 500 and -200 total 300, so equity takes -300 and the entry
    // sums to zero. Openings that already cancel out need no such posting.
    if (!opening.total.is_zero()) {
      add_posting(text, equity, figures, -opening.total, currency);
    }
    sink.write(text);
  }

  int written = 0;
  // The entries are made one after another in one text, written whenever
  // it holds a large write's worth.
  std::string entries;
  // An entry is finished before the size is looked at, so the text can run past a chunk; the extra
  // room takes a usual overrun without growing the string.
  entries.reserve(BufferedSink::kChunk + 1024);
  for (const PostedTransaction* listed : exported_in_date_order(figures)) {
    const PostedTransaction& transaction = *listed;
    // The record's fields as they stand, without a copy of the record.
    const auto field = [&](TransactionField n) {
      // Transactions are numbered from 1 and their records from 0: number 22 is record 21.
      return figures.books().transactions.field(
          static_cast<std::size_t>(transaction.number - 1), n);
    };
    entries += '\n';
    entries += iso_date(*transaction.date);
    entries += std::string_view(" (");
    entries += std::to_string(transaction.number);
    entries += std::string_view(") ");
    append_description(entries, field(TransactionField::kDescription), hledger);
    entries += hledger ? std::string_view("  ; cycle: ")
                       : std::string_view("\n    ; cycle: ");
    append_field_utf8(entries, field(TransactionField::kCycle));
    entries += "\n";
    add_posting(
        entries, names[static_cast<std::size_t>(*transaction.plus_line)],
        figures, transaction.amount, currency,
        posting_mark(options, transaction.number, TransactionSide::kPlus));
    // The same amount with its sign turned, so the two postings sum to zero.
    add_posting(
        entries, names[static_cast<std::size_t>(*transaction.minus_line)],
        figures, -transaction.amount, currency,
        posting_mark(options, transaction.number, TransactionSide::kMinus));
    ++written;
    if (entries.size() >= BufferedSink::kChunk) {
      sink.write(entries);
      entries.clear();
    }
  }
  // What has gathered since the last full chunk.
  sink.write(entries);
  if (budget) {
    write_budget_rules(figures, names, currency,
                       openings_date(figures, options.today).year, sink);
  }
  return written;
}

}  // namespace tallix
