// The real tallix-books import beside hledger's own reading of the same CSV
// and rules: the same dates, amounts and accounts, and the same
// descriptions up to the 20 code page 437 characters the books keep.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/machine/cp437.hpp"
#include "e2e/bin_folder.hpp"
#include "e2e/tool_output.hpp"
#include "support/import_books.hpp"

namespace tallix::testing {
namespace {

// The fields of each line of hledger's CSV output, quotes undone.
std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
  // Starts with one open row so that rows.back() is valid from the first character on.
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote inside a quoted field stands for one quote, so the second is skipped:
      // "a""b" in quotes gives a"b.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        // Commas and line ends inside quotes are part of the field; a description over several
        // lines depends on this.
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      field.clear();
    } else if (c == '\n') {
      // The last field of a row is stored only here, so the text has to end with a line end.
      rows.back().push_back(field);
      field.clear();
      rows.emplace_back();
    } else if (c != '\r') {
      field += c;
    }
  }
  // The final line end has opened one more row, which is empty and is dropped.
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

// One transaction as both sides see it: its date (ISO), the amount moved,
// the plus and the minus account by export name, the description.
struct Moved {
  std::string date;
  std::string amount;
  std::string plus;
  std::string minus;
  std::string description;
  // Compares all five members, which lets the test compare whole vectors of these.
  friend bool operator==(const Moved&, const Moved&) = default;
};

// GoogleTest finds this by its name and shows readable transactions when a comparison fails,
// instead of raw bytes.
void PrintTo(const Moved& m, std::ostream* os) {
  *os << m.date << " " << m.amount << " " << m.plus << " <- " << m.minus
      << " \"" << m.description << "\"";
}

// The first 20 characters of a UTF-8 text, blanks at its end dropped.
std::string first_20(const std::string& text) {
  // Counts characters and not bytes: after a lead byte, the bytes of the form 10xxxxxx still
  // belong to the same character. "Café Müller Straße Nr. 12 long" is cut to "Café Müller Straße
  // N", which is 20 characters in 23 bytes.
  std::size_t at = 0;
  int characters = 0;
  while (at < text.size() && characters < 20) {
    ++at;
    while (at < text.size() &&
           (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
      ++at;
    }
    ++characters;
  }
  std::string cut = text.substr(0, at);
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut;
}

std::vector<Moved> hledger_reading(const std::string& folder) {
  // -I turns off balance assertions. The first case assigns a balance column whose figures do not
  // add up, and hledger would refuse the file over them.
  const ToolOutput output = run_tool_output_only(
      "cd '" + folder +
      "' && hledger -I -f bank.csv --rules-file bank.rules print -O csv");
  EXPECT_EQ(output.status, 0) << output.text;
  const std::vector<std::vector<std::string>> rows = csv_rows(output.text);
  std::vector<Moved> moved;
  // Past the heading, two postings to a transaction: account1, account2.
  for (std::size_t i = 1; i + 1 < rows.size(); i += 2) {
    const std::vector<std::string>& one = rows[i];
    const std::vector<std::string>& two = rows[i + 1];
    // Both rows must carry the same transaction number; otherwise the pairing has slipped by a
    // row.
    EXPECT_EQ(one[0], two[0]);
    // The sign of the first posting tells the direction. For -12.50 on checking the amount becomes
    // 12.50, the second account is the plus side and checking the minus side.
    const bool into_one = one[8].front() != '-';
    std::string amount = into_one ? one[8] : one[8].substr(1);
    // hledger shows the amount with the file's decimal mark.
    for (char& c : amount) {
      if (c == ',') c = '.';
    }
    moved.push_back(Moved{one[1], amount, into_one ? one[7] : two[7],
                          into_one ? two[7] : one[7], first_20(one[5])});
  }
  return moved;
}

std::vector<Moved> our_import(const ImportRun& books) {
  // The books keep bare account numbers while hledger gives the names from the rules, so the
  // numbers are translated here. An account missing from this table makes at() throw.
  const std::map<std::string, std::string> names = {
      {"110", "Assets:0110 CHECKING"}, {"120", "Assets:0120 SAVINGS"},
      {"2010", "Income:2010 SALES"},   {"3010", "Expenses:3010 RENT"},
      {"3020", "Expenses:3020 FOOD"},
  };
  const auto trimmed = [](std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  };
  std::vector<Moved> moved;
  for (const std::string& record : books.records_from(1)) {
    // The record has fixed columns: description at 0, amount at 23, date at 33, plus account at 43
    // and minus account at 47, with shorter values filled up with blanks.
    const std::string date = record.substr(33, 10);
    // Turns "03-05-2026" into "2026-03-05". The description is cut before it is converted, while
    // one byte is still one character.
    moved.push_back(Moved{
        date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2),
        trimmed(record.substr(23, 10)), names.at(trimmed(record.substr(43, 4))),
        names.at(trimmed(record.substr(47, 4))),
        trimmed(cp437_to_utf8(record.substr(0, 20)))});
  }
  return moved;
}

TEST(BooksImportTools, AFirstImportIsWhatHledgerReadsInTheSameFile) {
  if (run_tool_output_only("command -v hledger >/dev/null 2>&1").status != 0) {
    GTEST_SKIP() << "hledger is not installed";
  }
  struct Case {
    const char* name;
    std::string rules;
    std::string csv;
  };
  // In the first case the amount pattern matches 1,250.00 and $7.50 but not -9.99 or (4.00), so
  // only the former go to sales. The two equal Card rows must both be imported.
  const Case cases[] = {
      {"a bank's export with a heading, signs, groups and patterns",
       "skip 1\nfields date, description, amount, balance\n"
       "date-format %d/%m/%Y\naccount1 Assets:0110 CHECKING\n"
       "account2 Expenses:3020 FOOD\n"
       "if grocer\n  account2 Expenses:3010 RENT\n"
       "if %amount ^[0-9$]\n  account2 Income:2010 SALES\n",
       "Date,Text,Amount,Balance\n"
       "05/03/2026,\"Grocer, Main St\",-12.50,100\n"
       "06/03/2026,Caf\xC3\xA9 M\xC3\xBCller Stra\xC3\x9F"
       "e Nr. 12 long,"
       "\"1,250.00\",200\n"
       "06/03/2026,Card,$7.50,3\n07/03/2026,Card,-9.99,3\n"
       "07/03/2026,Card,-9.99,3\n08/03/2026,Kiosk,\"-3,20\",1\n"
       "09/03/2026,Refund,(4.00),1\n"},
      {"semicolons, a decimal comma, amount-in and amount-out, newest first",
       "separator ;\ndecimal-mark ,\n"
       "fields date, payee, amount-in, amount-out\n"
       "date-format %-d.%-m.%Y\ndescription %payee paid\n"
       "account1 Assets:0110 CHECKING\naccount2 Income:2010 SALES\n"
       "if %payee ^shop\n  account2 Expenses:3020 FOOD\n",
       "9.4.2026;Shop two;;3,50\n8.4.2026;Client;1.200,00;\n"
       "7.4.2026;Shop one;;12,00\n"},
      {"-%field of a negative field, a name outside ASCII, a description "
       "over several lines, a two-digit year",
       "fields date, description, betrag_\xC3\xB6\ndate-format %d/%m/%y\n"
       "amount -%betrag_\xC3\xB6\naccount1 Assets:0110 CHECKING\n"
       "account2 Expenses:3020 FOOD\n",
       "05/03/26,\"Multi\n  line  \n\n name\",-60.00\n06/03/26,B,12.50\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New books for each case, so nothing counts as already on file from the case before.
    ImportRun books;
    books.put("bank.csv", c.csv);
    books.put("bank.rules", c.rules);
    const ToolOutput ours = run_tool_output_only(
        "cd '" + books.folder.path().string() + "' && '" +
        (kBinFolder / "tallix-books").string() +
        "' import bank.csv --rules bank.rules --year 2026 2>&1");
    ASSERT_EQ(ours.status, 0) << ours.text;
    const std::vector<Moved> theirs =
        hledger_reading(books.folder.path().string());
    // Two empty lists would be equal, so an empty reading must not pass for agreement.
    ASSERT_FALSE(theirs.empty());
    // The order counts too, which matters for the statement that lists its newest row first.
    EXPECT_EQ(our_import(books), theirs);
  }
}

}  // namespace
}  // namespace tallix::testing
