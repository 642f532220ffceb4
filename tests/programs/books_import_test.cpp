// tallix-books import run in-process: rules files and CSVs against the
// transactions stored, the refusals that store nothing, the rows already on
// file, --dry-run, the log and --undo, and the lock.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "books/reconciliation_files.hpp"
#include "common/files/sha256.hpp"
#include "support/import_books.hpp"

namespace tallix::testing {
namespace {

constexpr const char* kPlainRules =
    "fields date, description, amount\n"
    "account1 110\n"
    "account2 3020\n";

// Each case imports into new books and compares the stored records as raw text, in journal order,
// so a case fixes the layout and the order as well as the values.
TEST(BooksImport, RulesAndRowsBecomeTheTransactionsStored) {
  struct Case {
    const char* name;
    std::string rules;
    std::string csv;
    std::vector<std::string> stored;
    std::vector<std::string> more = {};
  };
  // Three of the cases traced: in the if blocks the first Grocer row matches GROCER, letter case
  // ignored, and gets 3010, then matches the %description block and ends with 3020; Rent matches
  // neither and keeps 3020; the row of the 7th is dropped. In the amount-in case 05/04/2026 is
  // read by %d/%m as 5 April, so it is stored as 04-05-2026 in cycle 4. The euro sign has no place
  // in code page 437 and becomes a question mark.
  const Case cases[] = {
      {"a negative amount moves money out of account1, a positive one in",
       kPlainRules,
       "2026-03-05,Grocer,-12.50\n2026-03-06,Refund,4\n",
       {stored("Grocer", " 3", "12.50", "03-05-2026", "3020", "110"),
        stored("Refund", " 3", "4", "03-06-2026", "110", "3020")}},
      {"amount-in less amount-out, a heading skipped",
       "skip 1\nfields date, description, amount-in, amount-out\n"
       "date-format %d/%m/%Y\naccount1 110\naccount2 2010\n",
       "Date,Text,In,Out\n05/04/2026,Fee,,3.20\n06/04/2026,Sale,100.00,\n",
       {stored("Fee", " 4", "3.20", "04-05-2026", "2010", "110"),
        stored("Sale", " 4", "100.00", "04-06-2026", "110", "2010")}},
      {"one-digit months and days, a two-digit year",
       "fields date, description, amount\ndate-format %-m/%-d/%y\n"
       "account1 110\naccount2 3020\n",
       "3/7/26,A,-1\n11/12/26,B,-2\n",
       {stored("A", " 3", "1", "03-07-2026", "3020", "110"),
        stored("B", " 11", "2", "11-12-2026", "3020", "110")}},
      {"a month's abbreviation and literal characters",
       "fields date, description, amount\ndate-format %d %b %Y!\n"
       "account1 110\naccount2 3020\n",
       "05 Mar 2026!,A,-1\n09 DEC 2026!,B,-2\n",
       {stored("A", " 3", "1", "03-05-2026", "3020", "110"),
        stored("B", " 12", "2", "12-09-2026", "3020", "110")}},
      {"newest-first turns a file of one day round",
       std::string(kPlainRules) + "newest-first\n",
       "2026-03-05,Second,-2\n2026-03-05,First,-1\n",
       {stored("First", " 3", "1", "03-05-2026", "3020", "110"),
        stored("Second", " 3", "2", "03-05-2026", "3020", "110")}},
      {"if blocks: every match applies, later ones win; %field patterns; "
       "skip drops a row",
       std::string(kPlainRules) +
           "if GROCER\n  account2 3010\nif\n%description grocer\nfood\n"
           "  account2 3020\nif ^2026-03-07\n  skip\n",
       "2026-03-05,Grocer,-1\n2026-03-06,Rent,-2\n2026-03-07,Grocer,-3\n",
       {stored("Grocer", " 3", "1", "03-05-2026", "3020", "110"),
        stored("Rent", " 3", "2", "03-06-2026", "3020", "110")}},
      {"a whole-record pattern sees the fields joined by commas",
       std::string(kPlainRules) + "if Rent,-2\n  account2 3010\n",
       "2026-03-06,Rent,-2\n2026-03-06,Rent,-3\n",
       {stored("Rent", " 3", "2", "03-06-2026", "3010", "110"),
        stored("Rent", " 3", "3", "03-06-2026", "3020", "110")}},
      {"descriptions from %field and %N, accounts by export name",
       "fields date, payee, memo, amount\n"
       "description %payee %3\naccount1 Assets:0110 CHECKING\n"
       "account2 Expenses:3010 RENT\n",
       "2026-03-05,Landlord,March,-500\n",
       {stored("Landlord March", " 3", "500", "03-05-2026", "3010", "110")}},
      {"separator ; with a decimal comma and digit groups",
       "separator ;\ndecimal-mark ,\nfields date, description, amount\n"
       "account1 110\naccount2 2010\n",
       "2026-03-05;Sale;1.250,00\n2026-03-06;Sale;\"7,5\"\n",
       {stored("Sale", " 3", "1250.00", "03-05-2026", "110", "2010"),
        stored("Sale", " 3", "7.5", "03-06-2026", "110", "2010")}},
      {"separator TAB, currency signs and digit groups",
       "separator TAB\nfields date, description, amount\n"
       "account1 110\naccount2 2010\n",
       "2026-03-05\tSale\t$1,250.00\n2026-03-06\tSale\t-$7.50\n",
       {stored("Sale", " 3", "1250.00", "03-05-2026", "110", "2010"),
        stored("Sale", " 3", "7.50", "03-06-2026", "2010", "110")}},
      {"quoted fields with commas, quotes and line ends",
       kPlainRules,
       "2026-03-05,\"Smith, J \"\"Jo\"\"\nref 7\",-1\n2026-03-06,B,-2\n",
       {stored("Smith, J \"Jo\" ref 7", " 3", "1", "03-05-2026", "3020", "110"),
        stored("B", " 3", "2", "03-06-2026", "3020", "110")}},
      {"UTF-8 names in code page 437, cut to 20; a byte order mark",
       kPlainRules,
       "\xEF\xBB\xBF"
       "2026-03-05,Caf\xC3\xA9 M\xC3\xBCller Stra\xC3\x9F"
       "e "
       "\xE2\x82\xAC 12,-1\n",
       {stored("Caf\x82 M\x81ller Stra\xE1"
               "e ? 1",
               " 3", "1", "03-05-2026", "3020", "110")}},
      {"--cycle files every row under one cycle, whatever its date",
       kPlainRules,
       "2025-01-05,Old,-1\n",
       {stored("Old", " 7", "1", "01-05-2025", "3020", "110")},
       {"--cycle", "7"}},
      {"a file newest first without saying so is stored oldest first",
       kPlainRules,
       "2026-03-09,Late,-1\n2026-03-05,Early,-2\n",
       {stored("Early", " 3", "2", "03-05-2026", "3020", "110"),
        stored("Late", " 3", "1", "03-09-2026", "3020", "110")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRun books;
    // After a failed import the records below would tell nothing, so ASSERT ends the test here and
    // shows the import's own message.
    ASSERT_EQ(books.import(c.csv, c.rules, c.more), BooksExit::kDone)
        << books.err.text();
    EXPECT_EQ(books.err.text(), "");
    EXPECT_EQ(books.records_from(1), c.stored);
    // The count is checked beside the records because it decides how many of them the books hold.
    // It fills five characters: two records give a space, 2 and three spaces.
    EXPECT_EQ(books.count(), padded(" " + std::to_string(c.stored.size()), 5));
  }
}

TEST(BooksImport, AnIncludedFileIsFoundBesideTheRulesFile) {
  ImportRun books;
  // common.rules is put only under rules/, while the command runs with -C . above it: an include
  // looked up from the command's folder would not find it.
  books.put("rules/common.rules", "account1 110\naccount2 3020\n");
  books.put("rules/bank.rules",
            "fields date, description, amount\ninclude common.rules\n");
  books.put("statements/march.csv", "2026-03-05,Grocer,-1\n");
  ASSERT_EQ(books.run({"-C", ".", "import", "statements/march.csv", "--rules",
                       "rules/bank.rules", "--year", "2026"}),
            BooksExit::kDone)
      << books.err.text();
  EXPECT_EQ(books.records_from(1),
            std::vector<std::string>{
                stored("Grocer", " 3", "1", "03-05-2026", "3020", "110")});
}

// Every fault of the rules, by its file and line, before the CSV is read.
TEST(BooksImport, ARulesFileWithAFaultIsRefusedByItsLine) {
  struct Case {
    std::string rules;
    BooksExit exit;
    const char* err;
  };
  const Case cases[] = {
      {"fields date, description, amount\nbalance-type %3\n",
       BooksExit::kRefused,
       "bank.rules:2: balance-type %3: \"balance-type\" "
       "is not a rule this import reads\n"},
      {"separator |\n", BooksExit::kRefused,
       "bank.rules:1: separator |: separator is one of , ; TAB\n"},
      {"fields date\n  account1 110\n", BooksExit::kRefused,
       "bank.rules:2: account1 110: an indented rule belongs inside an if "
       "block\n"},
      {"fields date\nif (unclosed\n  account1 110\n", BooksExit::kRefused,
       "bank.rules:2: if (unclosed: \"(unclosed\" is not a regular "
       "expression ("},
      {"fields date\n\n# a comment\ndescription %payee\n", BooksExit::kRefused,
       "bank.rules:4: description %payee: %payee names no field of the "
       "fields list\n"},
      {"fields date\nif x\n  end\n", BooksExit::kRefused,
       "bank.rules:3: end: \"end\" is not a rule this import reads in an if "
       "block\n"},
      {"fields date\ninclude missing.rules\n", BooksExit::kUnreadable,
       "bank.rules:2: include missing.rules: missing.rules cannot be read\n"},
      {"date-format %d.%m.%Y %H\n", BooksExit::kRefused, "bank.rules:1: "},
      {"fields date\nif x\n\naccount1 110\n", BooksExit::kRefused,
       "bank.rules:2: if x: an if block needs an indented rule under its "
       "patterns\n"},
      {"fields date\naccount1 110\nif\nx\n# no rule\n", BooksExit::kRefused,
       "bank.rules:3: if: an if block needs an indented rule under its "
       "patterns\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules);
    ImportRun books;
    const std::string journal = books.file("TLtran.DAT");
    // The row is an ordinary one, so the refusal comes from the rules. The journal's bytes are
    // compared as well as the count, since a record written without its count would show only in
    // the bytes.
    EXPECT_EQ(books.import("2026-03-05,A,1\n", c.rules), c.exit);
    EXPECT_NE(books.err.text().find(c.err), std::string::npos)
        << books.err.text();
    EXPECT_EQ(books.file("TLtran.DAT"), journal);
    EXPECT_EQ(books.count(), " 0   ");
  }
}

// Rules that would hang the import holding the books: a back-reference is
// refused by its line, and the patterns of one row are given a second, the
// row a fault when they take longer.
TEST(BooksImport, PatternsThatWouldHangAreRefusedOrGiveUpOnTheirRow) {
  {
    ImportRun books;
    // Once C++ has taken its escapes the group reference is a single \1. The pattern is refused as
    // the rules are read, by its line in bank.rules, so the time limit on a row does not come into
    // it.
    EXPECT_EQ(books.import("2026-03-05,A,-1\n", std::string(kPlainRules) +
                                                    "if (|)(\\1\\1)*\n"
                                                    "  account2 3010\n"),
              BooksExit::kRefused);
    EXPECT_EQ(
        books.err.text(),
        "tallix-books: bank.rules:4: if (|)(\\1\\1)*: \"(|)(\\1\\1)*\" is "
        "not a regular expression (a back-reference (\\1), which these "
        "patterns do not have)\n");
  }
  ImportRun books;
  // Each look at the clock finds 0.4 s gone: the third pattern of the first
  // row is past the second.
  double now = 0;
  // A false clock makes the limit independent of the machine's speed: the looks return 0.4, 0.8,
  // 1.2 and 1.6, so 1.2 s have gone between the first and the fourth. The lambda holds the local
  // now by reference, so now must outlive the import.
  books.seconds_now = [&now] { return now += 0.4; };
  EXPECT_EQ(books.import("2026-03-05,A,-1\n",
                         std::string(kPlainRules) +
                             "if x\n  account2 3010\nif y\n  account2 3010\n"
                             "if z\n  account2 3010\n"),
            BooksExit::kRefused);
  // Giving up counts as a fault of the row, with the usual closing line, so the import as a whole
  // is refused.
  EXPECT_EQ(books.err.text(),
            "tallix-books: bank.csv:1: the rules' patterns took over 1 s on "
            "this row: the matching gave up\n"
            "tallix-books: 1 row(s) cannot be imported; nothing imported\n");
  EXPECT_EQ(books.count(), " 0   ");
}

// Read as hledger reads them where the plain reading differs.
TEST(BooksImport, CsvAsHledgerReadsIt) {
  struct Case {
    const char* name;
    std::string rules;
    std::string csv;
    std::vector<std::string> stored;
    std::vector<std::string> more = {};
  };
  // -%out turns -60 into 60, money into 110, and 12.5 into -12.5, money out of it. %y reads 69 to
  // 99 as 19xx and 00 to 68 as 20xx, so 69 gives 1969 and 68 gives 2068; both lie outside the
  // books' year 2026, which is why that case needs --cycle.
  const Case cases[] = {
      {"-%field of a negative field is positive",
       "fields date, description, out\namount -%out\naccount1 110\n"
       "account2 3020\n",
       "2026-03-05,Back,-60\n2026-03-06,Paid,12.5\n",
       {stored("Back", " 3", "60", "03-05-2026", "110", "3020"),
        stored("Paid", " 3", "12.5", "03-06-2026", "3020", "110")}},
      {"a field name with letters outside ASCII",
       "fields date, beschreibung, betr\xC3\xA4g\ndescription %beschreibung\n"
       "amount %betr\xC3\xA4g\naccount1 110\naccount2 3020\n",
       "2026-03-05,Brot,-2\n",
       {stored("Brot", " 3", "2", "03-05-2026", "3020", "110")}},
      {"a description over several lines is one line",
       kPlainRules,
       "2026-03-05,\"Smith\n\n   J  \n\",-1\n",
       {stored("Smith J", " 3", "1", "03-05-2026", "3020", "110")}},
      {"%y 69 is 1969",
       "fields date, description, amount\ndate-format %d/%m/%y\n"
       "account1 110\naccount2 3020\n",
       "05/03/69,Old,-1\n05/03/68,New,-2\n",
       {stored("Old", " 3", "1", "03-05-1969", "3020", "110"),
        stored("New", " 3", "2", "03-05-2068", "3020", "110")},
       {"--cycle", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRun books;
    ASSERT_EQ(books.import(c.csv, c.rules, c.more), BooksExit::kDone)
        << books.err.text();
    EXPECT_EQ(books.records_from(1), c.stored);
  }
}

TEST(BooksImport, NewestFirstTheBalanceIsTheNewestRows) {
  ImportRun books;
  // Account 110 starts from 1000, so the two rows bring the cleared balance to 1000 - 2 - 1 =
  // 997.00. The statement's figure is that of the first line, 998.00, because newest-first makes
  // it the newest row; the last line would have given 1000.00. A difference is only reported: the
  // exit is still kDone.
  ASSERT_EQ(books.import("2026-03-07,Late,-2,998.00\n2026-03-06,Early,-1,"
                         "1000.00\n",
                         "fields date, description, amount, balance\n"
                         "newest-first\naccount1 110\naccount2 3020\n",
                         {"--dry-run"}),
            BooksExit::kDone);
  EXPECT_NE(books.out.text().find(
                "Cleared balance of 110: 997.00; the statement's balance on "
                "its newest row: 998.00 (they differ)\n"),
            std::string::npos)
      << books.out.text();
}

TEST(BooksImport, LinesEndingInCrAloneAndYearsThatAreNoDateAreRefused) {
  ImportRun books;
  EXPECT_EQ(books.import("2026-03-05,A,-1\r2026-03-06,B,-2\r", kPlainRules),
            BooksExit::kRefused);
  EXPECT_EQ(books.err.text(),
            "tallix-books: bank.csv:1: a line ends in CR alone: save the file "
            "with LF or CR LF line ends; nothing imported\n");
  // --cycle 3 lifts the rule that a row must lie in the books' year, which leaves the limit at
  // 1400 to be tested. 1400-01-01 is on the right side of it, hence 2 rows at fault and not 3.
  EXPECT_EQ(books.import("0001-03-05,A,-1\n1399-12-31,B,-2\n1400-01-01,C,-3\n",
                         kPlainRules, {"--cycle", "3"}),
            BooksExit::kRefused);
  EXPECT_EQ(books.err.text(),
            "tallix-books: bank.csv:1: \"0001-03-05\": is not a date the books "
            "hold (a year before 1400)\n"
            "tallix-books: bank.csv:2: \"1399-12-31\": is not a date the books "
            "hold (a year before 1400)\n"
            "tallix-books: 2 row(s) cannot be imported; nothing imported\n");
  EXPECT_EQ(books.count(), " 0   ");
}

// Every row at fault is listed by the line its record starts on; nothing
// is stored, however many rows are good.
TEST(BooksImport, RowsAtFaultAreAllListedAndNothingIsStored) {
  FiguresBooks in_2026 = import_chart();
  // One transaction on file beforehand makes the later checks sharper: the count must stay at 1
  // and nothing may follow record 1.
  in_2026.journal = {{"Opening", " 3", "5", "03-01-2026", "110", "2010"}};
  ImportRun books(in_2026);
  // account2 comes from the CSV's fourth field, so each row can bring its own bad account. The two
  // if blocks change account1 by date, which is how the row of 2 April gets a title account and
  // that of 3 April the same account on both sides.
  const std::string rules =
      "fields date, description, amount, account2\n"
      "date-format %Y-%m-%d\naccount1 110\n"
      "if ^2026-04-02\n  account1 100\n"
      "if ^2026-04-03\n  account1 3020\n";
  const std::string csv =
      "2026-04-01,Good,-1,3020\n"           // 1
      "2026-13-01,Bad date,-1,3020\n"       // 2
      "2026-04-01,\"Two\nlines\",x,3020\n"  // 3 (and 4)
      "2026-04-01,Wide,1234567.50,3020\n"   // 5
      "2026-04-01,None,-1,\n"               // 6
      "2026-04-01,Gone,-1,9999\n"           // 7
      "2026-04-01,Deleted,-1,3030\n"        // 8
      "2026-04-02,Title,1,3020\n"           // 9: plus side is 100
      "2026-04-03,Same,-1,3020\n"           // 10
      "2025-04-01,Last year,-1,3020\n"      // 11
      "2026-02-01,Closed,-1,3020\n"         // 12
      "2026-04-04,Empty,,3020\n";           // 13
  ASSERT_EQ(books.import(csv, rules), BooksExit::kRefused);
  EXPECT_EQ(
      books.err.text(),
      "tallix-books: bank.csv:2: \"2026-13-01\": does not read as %Y-%m-%d\n"
      "tallix-books: bank.csv:3: \"x\": amount is not a number\n"
      "tallix-books: bank.csv:5: \"1234567.50\": needs more than 9 "
      "characters\n"
      "tallix-books: bank.csv:6: the rules give no account2\n"
      "tallix-books: bank.csv:7: plus account \"9999\" is not on file\n"
      "tallix-books: bank.csv:8: plus account \"3030\" is deleted\n"
      "tallix-books: bank.csv:9: plus account \"100\" is a title account\n"
      "tallix-books: bank.csv:10: plus and minus account are the same "
      "account \"3020\"\n"
      "tallix-books: bank.csv:11: \"2025-04-01\": is not in the books' year "
      "2026 (--cycle N imports it into cycle N)\n"
      "tallix-books: bank.csv:12: \"2026-02-01\": falls in cycle 2, which is "
      "closed (the current cycle is 3)\n"
      "tallix-books: bank.csv:13: the rules give no amount\n"
      "tallix-books: 11 row(s) cannot be imported; nothing imported\n");
  EXPECT_EQ(books.out.text(), "");
  EXPECT_EQ(books.count(), " 1   ");
  EXPECT_EQ(books.records_from(2), std::vector<std::string>{});

  // amount-in and amount-out both given, as hledger refuses it.
  EXPECT_EQ(books.import("2026-04-01,Both,1,2\n",
                         "fields date, description, amount-in, amount-out\n"
                         "account1 110\naccount2 3020\n"),
            BooksExit::kRefused);
  EXPECT_NE(books.err.text().find("bank.csv:1: \"1 / 2\": amount-in and "
                                  "amount-out both hold an amount"),
            std::string::npos);
  // A quoted field that never ends.
  EXPECT_EQ(books.import("2026-04-01,\"Open,1\n", kPlainRules),
            BooksExit::kRefused);
  EXPECT_NE(books.err.text().find("bank.csv:1: a quoted field is never "
                                  "closed"),
            std::string::npos);
  EXPECT_EQ(books.count(), " 1   ");
}

TEST(BooksImport, NoRoomUnder9999StoresNothing) {
  FiguresBooks full = import_chart();
  // 9998 and one row make 9999, which still fits; the second row would be the 10000th. The import
  // is refused as a whole at that second row, and the first is not stored either.
  full.transaction_count = " 9998";
  ImportRun books(full);
  EXPECT_EQ(books.import("2026-03-05,A,-1\n2026-03-06,B,-2\n", kPlainRules),
            BooksExit::kRefused);
  EXPECT_NE(books.err.text().find("bank.csv:2: no room: the books hold 9998 "
                                  "transactions and 2 more would pass 9999"),
            std::string::npos)
      << books.err.text();
  EXPECT_EQ(books.count(), " 9998");
}

TEST(BooksImport, ADamagedCountStoresNothing) {
  FiguresBooks damaged = import_chart();
  // A count has to be a whole number. The exit is kUnreadable, as the fault is in the books and
  // not in the CSV or the rules, and the damaged field must stay as it is, neither rounded nor
  // rewritten, after the import and the undo alike.
  damaged.transaction_count = " 2.5 ";
  ImportRun books(damaged);
  EXPECT_EQ(books.import("2026-03-05,A,-1\n", kPlainRules),
            BooksExit::kUnreadable);
  EXPECT_NE(books.err.text().find("TLACTPW.DAT"), std::string::npos)
      << books.err.text();
  EXPECT_EQ(books.run({"import", "--undo"}), BooksExit::kUnreadable);
  EXPECT_EQ(books.count(), " 2.5 ");
}

TEST(BooksImport, AnUnfinishedYearEndCloseStoresNothing) {
  ImportRun books;
  books.put("CLOSING", "2026\n  \n2900\n");
  // Even a dry run is refused here, unlike in the closed books of the next test, which it may
  // read.
  for (const std::vector<std::string>& more :
       {std::vector<std::string>{}, std::vector<std::string>{"--dry-run"}}) {
    EXPECT_EQ(books.import("2026-03-05,A,-1\n", kPlainRules, more),
              BooksExit::kUnfinished);
    EXPECT_EQ(books.err.text(),
              "** Year-end close unfinished: run Periods **\n");
    EXPECT_EQ(books.out.text(), "");
  }
  EXPECT_EQ(books.run({"import", "--undo"}), BooksExit::kUnfinished);
  EXPECT_EQ(books.count(), " 0   ");
  EXPECT_FALSE(std::filesystem::exists(books.folder / "IMPORT.LOG"));
}

// Closed books are read only to the import and its undo (as root too,
// where the modes stop nothing); a dry run reads them as a report does.
TEST(BooksImport, ClosedBooksStoreNothing) {
  ImportRun books;
  books.put("CLOSED-YEAR", "2025\n");
  EXPECT_EQ(books.import("2026-03-05,A,-1\n", kPlainRules),
            BooksExit::kRefused);
  EXPECT_EQ(books.err.text(),
            "tallix-books: these are the closed books of 2025: read only; "
            "nothing written\n");
  EXPECT_EQ(books.run({"import", "--undo"}), BooksExit::kRefused);
  // The row refused above passes as a dry run: the CLOSED-YEAR file stops the writing and not the
  // reading.
  EXPECT_EQ(books.import("2026-03-05,A,-1\n", kPlainRules, {"--dry-run"}),
            BooksExit::kDone);
  EXPECT_EQ(books.count(), " 0   ");
  EXPECT_FALSE(std::filesystem::exists(books.folder / "IMPORT.LOG"));
}

// With the record of closed cycles, a row of a closed cycle is a row
// fault and --cycle of a closed cycle a usage error, whatever the current
// cycle; reopened (the record lowered), the same import is stored.
TEST(BooksImport, ClosedCyclesStoreNothing) {
  ImportRun books;  // at cycle 3
  // The record closes the cycles up to 3 while the books still stand at cycle 3, so the refusal of
  // the March row rests on this file and not on the current cycle.
  books.put("CYCLES.dat", " 3   ");
  EXPECT_EQ(books.import("2026-03-05,A,-1\n", kPlainRules),
            BooksExit::kRefused);
  EXPECT_NE(books.err.text().find("\"2026-03-05\": falls in cycle 3, which "
                                  "is closed"),
            std::string::npos)
      << books.err.text();
  // --cycle 2 would file the May row under cycle 2 whatever its date, so the closed cycle is a
  // fault of the command line: kUsage with one message, not a row fault.
  EXPECT_EQ(books.import("2026-05-05,A,-1\n", kPlainRules, {"--cycle", "2"}),
            BooksExit::kUsage);
  EXPECT_NE(books.err.text().find("tallix-books: --cycle 2: cycle 2 is "
                                  "closed: reopen it in Periods; nothing "
                                  "imported\n"),
            std::string::npos)
      << books.err.text();
  EXPECT_EQ(books.count(), " 0   ");

  // With the record at 1, cycle 2 is open again although the books stand at cycle 3. The second
  // import shows it without --cycle: a February row goes to cycle 2 by its date, where the test of
  // the rows at fault refuses one as closed.
  books.put("CYCLES.dat", " 1   ");
  EXPECT_EQ(books.import("2026-02-05,A,-1\n", kPlainRules, {"--cycle", "2"}),
            BooksExit::kDone)
      << books.err.text();
  EXPECT_EQ(books.import("2026-02-07,A,-2\n", kPlainRules), BooksExit::kDone)
      << books.err.text();
  EXPECT_EQ(books.count(), " 2   ");
}

TEST(BooksImport, MissingFilesAndUsageErrors) {
  ImportRun books;
  books.put("bank.rules", kPlainRules);
  books.put("bank.csv", "2026-03-05,A,-1\n");
  struct Case {
    std::vector<std::string> words;
    BooksExit exit;
    const char* err;
  };
  // A file or folder that is not there gives kUnreadable, words that make no command kUsage. 13 is
  // one past the last cycle and 1399 one before the first year taken.
  const Case cases[] = {
      {{"import", "none.csv", "--rules", "bank.rules"},
       BooksExit::kUnreadable,
       "tallix-books: none.csv: no such file\n"},
      {{"import", "bank.csv", "--rules", "none.rules"},
       BooksExit::kUnreadable,
       "tallix-books: none.rules: no such file\n"},
      {{"-C", "nowhere", "import", "bank.csv", "--rules", "bank.rules"},
       BooksExit::kUnreadable,
       "tallix-books: no such folder: nowhere\n"},
      {{"import", "bank.csv"}, BooksExit::kUsage, "--rules"},
      {{"import"}, BooksExit::kUsage, "CSV file"},
      {{"import", "bank.csv", "--rules", "bank.rules", "--cycle", "13"},
       BooksExit::kUsage,
       "--cycle"},
      {{"import", "--undo", "extra"}, BooksExit::kUsage, "--undo"},
      {{"import", "bank.csv", "--rules", "bank.rules", "--year", "26"},
       BooksExit::kUsage,
       "--year needs a year of four digits"},
      {{"import", "bank.csv", "--rules", "bank.rules", "--year", "1399"},
       BooksExit::kUsage,
       "--year needs a year of four digits, 1400 on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    // The same books serve all the cases, as none may store anything; the count after the loop
    // checks that for all of them at once.
    EXPECT_EQ(books.run(c.words), c.exit);
    EXPECT_NE(books.err.text().find(c.err), std::string::npos)
        << books.err.text();
  }
  EXPECT_EQ(books.count(), " 0   ");
}

TEST(BooksImport, RowsAlreadyOnFileAreCountedWithinEachGroup) {
  ImportRun books;
  // The two Card rows are identical and both are stored: rows are matched against the transactions
  // on file, not against each other.
  const std::string march =
      "2026-03-05,Card,-9.99\n2026-03-05,Card,-9.99\n2026-03-06,Rent,-500\n";
  ASSERT_EQ(books.import(march, kPlainRules), BooksExit::kDone);
  EXPECT_NE(books.out.text().find("3 to import, 0 already on file\n"),
            std::string::npos);

  // The same file again imports nothing.
  ASSERT_EQ(books.import(march, kPlainRules), BooksExit::kDone);
  EXPECT_EQ(books.out.text(), "0 to import, 3 already on file\n");
  EXPECT_EQ(books.count(), " 3   ");

  // An overlapping statement: a third identical card payment on the 5th
  // is a real one; the amount written otherwise is the same amount.
  ASSERT_EQ(books.import("2026-03-05,Card,-9.990\n2026-03-05,Card,-9.99\n"
                         "2026-03-05,Card,-9.99\n2026-03-06,Rent,-500.00\n"
                         "2026-03-07,Shop,-1\n",
                         kPlainRules),
            BooksExit::kDone);
  // Group by group: the file has three Card rows and the books two, so one is new; Rent is on
  // file, 500.00 being the same amount as 500; Shop is new. That makes 2 to import and 3 on file,
  // and 3 + 2 = 5 transactions in all.
  EXPECT_NE(books.out.text().find("2 to import, 3 already on file\n"),
            std::string::npos);
  EXPECT_EQ(books.count(), " 5   ");
  EXPECT_EQ(books.records_from(4),
            (std::vector<std::string>{
                stored("Card", " 3", "9.99", "03-05-2026", "3020", "110"),
                stored("Shop", " 3", "1", "03-07-2026", "3020", "110")}));

  // The same amount and date between other accounts is no match.
  ASSERT_EQ(books.import("2026-03-07,Shop,1\n", kPlainRules), BooksExit::kDone);
  // A positive amount has 110 as its plus account, the stored Shop has it as minus: the accounts
  // are compared side by side, so this row is new.
  EXPECT_NE(books.out.text().find("1 to import, 0 already on file\n"),
            std::string::npos);
}

TEST(BooksImport, ADryRunShowsTheTransactionsAndWritesNothing) {
  ImportRun books;
  const std::string csv = "2026-03-05,Grocer,-12.50\n2026-03-06,Refund,4\n";
  const std::string journal = books.file("TLtran.DAT");
  // The lines it shows: tests/golden/import_listing.test.
  ASSERT_EQ(books.import(csv, kPlainRules, {"--dry-run"}), BooksExit::kDone);
  // Kept to compare with the real import below. The two can agree only because the dry run stored
  // nothing: had it stored the rows, the second run would have found them on file.
  const std::string expected = books.out.text();
  EXPECT_NE(expected.find("2 to import, 0 already on file\n"),
            std::string::npos);
  EXPECT_EQ(books.file("TLtran.DAT"), journal);
  EXPECT_EQ(books.count(), " 0   ");
  EXPECT_FALSE(std::filesystem::exists(books.folder / "IMPORT.LOG"));

  // The real import prints the same lines as it stores them.
  ASSERT_EQ(books.import(csv, kPlainRules), BooksExit::kDone);
  EXPECT_EQ(books.out.text(), expected);
}

TEST(BooksImport, ADryRunNamesTheTransactionEachRowOnFileMatches) {
  ImportRun books;
  ASSERT_EQ(books.import("2026-03-05,Card,-9.99\n2026-03-05,Card,-9.99\n"
                         "2026-03-06,Rent,-500\n",
                         kPlainRules),
            BooksExit::kDone);
  // A statement that overlaps, newest first: the rent and two of the card
  // payments are on file, each matched once, oldest first (the file turned
  // round); the third card payment is new.
  ASSERT_EQ(books.import("2026-03-06,Rent,-500\n2026-03-05,Card,-9.99\n"
                         "2026-03-05,Card,-9.99\n2026-03-05,Card,-9.99\n",
                         kPlainRules, {"--dry-run"}),
            BooksExit::kDone);
  const std::string out = books.out.text();
  EXPECT_NE(out.find("Already on file: line 4 is transaction 1 (03-05-2026 "
                     "9.99 Card)\n"
                     "Already on file: line 3 is transaction 2 (03-05-2026 "
                     "9.99 Card)\n"
                     "Already on file: line 1 is transaction 3 (03-06-2026 "
                     "500 Rent)\n"
                     "1 to import, 3 already on file\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(books.count(), " 3   ");
}

TEST(BooksImport, TheBalanceFieldIsComparedWithTheClearedBalance) {
  ImportRun books;
  // From 1000 the rows lead to 987.50 and then 991.50. The dry run counts them as cleared in its
  // figure although it writes no marks.
  ASSERT_EQ(books.import("2026-03-05,Grocer,-12.50,987.50\n"
                         "2026-03-06,Refund,4,991.50\n",
                         "fields date, description, amount, balance\n"
                         "account1 110\naccount2 3020\n",
                         {"--dry-run"}),
            BooksExit::kDone);
  EXPECT_NE(books.out.text().find(
                "2 to import, 0 already on file\n"
                "Cleared balance of 110: 991.50; the statement's balance on "
                "its newest row: 991.50 (they agree)\n"),
            std::string::npos)
      << books.out.text();
  // A file newest first: the balance of its newest row by date, whatever
  // its place; the rows of the books not cleared do not count.
  FiguresBooks with_earlier = import_chart();
  // This payment of 7 out of 110 has no cleared mark; were it counted, the balance would come to
  // 984.50 instead of 991.50.
  with_earlier.journal = {{"Earlier", " 3", "7", "03-01-2026", "3020", "110"}};
  ImportRun newest(with_earlier);
  ASSERT_EQ(newest.import("2026-03-06,Refund,4,991.50\n"
                          "2026-03-05,Grocer,-12.50,987.50\n",
                          "fields date, description, amount, balance\n"
                          "account1 110\naccount2 3020\nnewest-first\n"),
            BooksExit::kDone);
  EXPECT_NE(newest.out.text().find(
                "Cleared balance of 110: 991.50; the statement's balance on "
                "its newest row: 991.50 (they agree)\n"),
            std::string::npos)
      << newest.out.text();
  // Imported again, all of them found on file: the same.
  ASSERT_EQ(newest.import("2026-03-06,Refund,4,991.50\n"
                          "2026-03-05,Grocer,-12.50,985.00\n",
                          "fields date, description, amount, balance\n"
                          "account1 110\naccount2 3020\nnewest-first\n"),
            BooksExit::kDone);
  // The second file gives 985.00 on its older row, where the first gave 987.50. That changes
  // nothing, as only the newest row's balance is compared.
  EXPECT_NE(newest.out.text().find("0 to import, 2 already on file\n"
                                   "Cleared balance of 110: 991.50; the "
                                   "statement's balance on its newest row: "
                                   "991.50 (they agree)\n"),
            std::string::npos)
      << newest.out.text();
}

TEST(BooksImport, EachImportIsLoggedAndTheLastOneUndone) {
  ImportRun books;
  ASSERT_EQ(books.import("2026-03-05,A,-1\n", kPlainRules), BooksExit::kDone);
  books.now = "2026-12-25T11:00:00Z";
  ASSERT_EQ(books.import("2026-03-06,B,-2\n2026-03-07,C,-3\n", kPlainRules),
            BooksExit::kDone);
  const std::string log = books.file("IMPORT.LOG");
  const std::string first_hash = sha256_hex(bytes_of("2026-03-05,A,-1\n"));
  const std::string records_hash =
      sha256_hex(bytes_of(stored("B", " 3", "2", "03-06-2026", "3020", "110") +
                          stored("C", " 3", "3", "03-07-2026", "3020", "110")));
  // The log keeps the first 16 hex digits of each record's hash, which lets an undo name the one
  // transaction that was changed.
  const auto digest = [](const std::string& record) {
    return sha256_hex(bytes_of(record)).substr(0, 16);
  };
  const std::string a = stored("A", " 3", "1", "03-05-2026", "3020", "110");
  // A line has its fields between tabs: time, CSV name, hash of the CSV's bytes, transactions
  // before and after, hash of the records joined together, then a digest per record with commas
  // between. The first import goes from 0 to 1, the second from 1 to 3.
  EXPECT_EQ(
      log,
      "2026-12-25T10:00:00Z\tbank.csv\t" + first_hash + "\t0\t1\t" +
          sha256_hex(bytes_of(a)) + "\t" + digest(a) +
          "\n2026-12-25T11:00:00Z\tbank.csv\t" +
          sha256_hex(bytes_of("2026-03-06,B,-2\n2026-03-07,C,-3\n")) +
          "\t1\t3\t" + records_hash + "\t" +
          digest(stored("B", " 3", "2", "03-06-2026", "3020", "110")) + "," +
          digest(stored("C", " 3", "3", "03-07-2026", "3020", "110")) + "\n");
  struct stat status {};
  ASSERT_EQ(::stat((books.folder / "IMPORT.LOG").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600U);

  // An undo takes the latest import not yet undone. It adds a line with the number of the log line
  // it took back and removes none, so the log ends with undo 2 and then undo 1.
  ASSERT_EQ(books.run({"import", "--undo"}), BooksExit::kDone)
      << books.err.text();
  EXPECT_EQ(books.count(), " 1   ");
  ASSERT_EQ(books.run({"import", "--undo"}), BooksExit::kDone);
  EXPECT_EQ(books.count(), " 0   ");
  EXPECT_EQ(books.file("IMPORT.LOG"), log + "undo\t2\nundo\t1\n");
  EXPECT_EQ(books.run({"import", "--undo"}), BooksExit::kProblems);
  EXPECT_NE(books.err.text().find("no import to undo"), std::string::npos);
  EXPECT_EQ(books.file("IMPORT.LOG"), log + "undo\t2\nundo\t1\n");

  // Undone, the same file imports whole again.
  ASSERT_EQ(books.import("2026-03-05,A,-1\n", kPlainRules), BooksExit::kDone);
  EXPECT_EQ(books.count(), " 1   ");
}

// A log line written by an earlier build, with the journal it describes, as
// bytes on the disk: its records hash still verifies, so it is undone.
TEST(BooksImport, AnImportLoggedBeforeIsStillUndone) {
  ImportRun books;
  // Two records of 51 bytes each, 102 in all; the rest up to 128 is filled with zero bytes. The
  // logged hash covers these exact records, so changing one character here makes the undo refuse.
  const std::string journal =
      "Grocer               3 12.50     03-05-20263020110 "
      "Refund               3 4         03-06-2026110 3020";
  books.put("TLtran.DAT", journal + std::string(128 - journal.size(), '\0'));
  std::string master = books.file("TLACTPW.DAT");
  // Five characters from offset 20 hold the transaction count; 2 agrees with the log line's 0
  // before and 2 after.
  master.replace(20, 5, " 2   ");
  books.put("TLACTPW.DAT", master);
  // The line ends with the hash of the records and has no digests after it, so the undo has only
  // that one hash to go by.
  const std::string log =
      "2026-03-07T08:30:00Z\tbank.csv\t"
      "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0\t0\t2\t"
      "c0844fde2913d071b87238eb79950451529a1233809ca5a2795d82835f2d27e5\n";
  books.put("IMPORT.LOG", log);

  ASSERT_EQ(books.run({"import", "--undo"}), BooksExit::kDone)
      << books.err.text();
  EXPECT_EQ(books.count(), " 0   ");
  EXPECT_EQ(books.file("IMPORT.LOG"), log + "undo\t1\n");
}

TEST(BooksImport, AnUndoIsRefusedWhenTheBooksChangedSince) {
  struct Case {
    const char* name;
    std::function<void(ImportRun&)> change;
    const char* err;
  };
  const Case cases[] = {
      {"a transaction stored since",
       [](ImportRun& books) {
         ASSERT_EQ(books.import("2026-03-09,Later,-1\n",
                                "fields date, description, amount\n"
                                "account1 120\naccount2 3020\n"),
                   BooksExit::kDone);
         // Its own line is undone first; then the books still hold more
         // than the first import left.
         std::string log = books.file("IMPORT.LOG");
         // Keeps the first log line alone: it says the import left 2 transactions while the books
         // hold 3, as if the third had been stored by another program.
         log = log.substr(0, log.find('\n') + 1);
         books.put("IMPORT.LOG", log);
       },
       "left 2 transactions, the books now hold 3: transactions were stored "
       "since; nothing undone"},
      {"a correction of an imported record",
       [](ImportRun& books) {
         std::string journal = books.file("TLtran.DAT");
         // A record is 51 bytes, so offset 51 is the first character of the second one: its
         // description goes from B to Fixed, and the message names transaction 2.
         journal.replace(51, 5, "Fixed");
         books.put("TLtran.DAT", journal);
       },
       "transaction 2 was changed since (a correction); nothing undone"},
      {"a month of the import closed since",
       [](ImportRun& books) {
         std::string master = books.file("TLACTPW.DAT");
         // The five characters from offset 25 hold the current cycle. At 4, cycle 3 counts as
         // closed, and both imported rows lie in it.
         master.replace(25, 5, " 4   ");
         books.put("TLACTPW.DAT", master);
       },
       "cycle 3 was closed since the import: reopen it first; nothing "
       "undone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRun books;
    ASSERT_EQ(books.import("2026-03-05,A,-1\n2026-03-06,B,-2\n", kPlainRules),
              BooksExit::kDone);
    c.change(books);
    // Taken after the change, so that the comparison shows what the undo itself wrote, not what
    // the case did.
    const std::string master = books.file("TLACTPW.DAT");
    const std::string log = books.file("IMPORT.LOG");
    EXPECT_EQ(books.run({"import", "--undo"}), BooksExit::kProblems);
    EXPECT_NE(books.err.text().find(c.err), std::string::npos)
        << books.err.text();
    EXPECT_EQ(books.file("TLACTPW.DAT"), master);
    EXPECT_EQ(books.file("IMPORT.LOG"), log);
  }
}

TEST(BooksImport, HeldBooksAreRefusedWith75AndNothingWritten) {
  ImportRun books;
  // Holds the books until the test ends, so it must stay a named variable: a temporary would let
  // go at once. The ASSERT makes sure the lock was really got, without which the refusals below
  // would prove nothing.
  const BooksLock transactions_program(books.folder.path().string());
  ASSERT_FALSE(transactions_program.in_use_by_another());
  EXPECT_EQ(books.import("2026-03-05,A,-1\n", kPlainRules), BooksExit::kInUse);
  EXPECT_EQ(books.err.text(),
            "tallix-books: the books are in use by another program\n");
  EXPECT_EQ(books.run({"import", "--undo"}), BooksExit::kInUse);
  EXPECT_EQ(books.count(), " 0   ");
}

TEST(BooksImport, UndoTakesItsMarksAwayUnlessOneWasReconciledSince) {
  ImportRun books;
  ASSERT_EQ(books.import("2026-03-05,A,-1\n2026-03-06,B,2\n", kPlainRules),
            BooksExit::kDone);
  PosixStorage storage(books.folder.path().string());
  std::vector<ReconcileMark> marks = read_reconciliation(storage, "  ").marks;
  ASSERT_EQ(marks.size(), 2U);
  // The mark sits on the bank's side of each transaction: the row of -1 has 110 as minus account,
  // the row of 2 has it as plus account.
  EXPECT_EQ(marks[0].side, TransactionSide::kMinus);  // money out of 110
  EXPECT_EQ(marks[1].side, TransactionSide::kPlus);
  ASSERT_EQ(books.run({"import", "--undo"}), BooksExit::kDone);
  EXPECT_TRUE(read_reconciliation(storage, "  ").marks.empty());

  ASSERT_EQ(books.import("2026-03-05,A,-1\n2026-03-06,B,2\n", kPlainRules),
            BooksExit::kDone);
  marks = read_reconciliation(storage, "  ").marks;
  marks[1].status = MarkStatus::kReconciled;
  marks[1].statement = 1;
  // Transaction 2 brings 2 into 110, which fits the statement's 1000 and 1002. Transaction 1 stays
  // merely cleared; as the first undo showed, that alone does not stand in the way.
  ReconciliationFiles(storage, "  ")
      .finish_statement(
          std::vector<ReconcileMark>{marks[1]},
          BankStatement{"110", 1, "03-31-2026", "1000", "1002", 3});
  const std::string journal = books.file("TLtran.DAT");
  EXPECT_EQ(books.run({"import", "--undo"}), BooksExit::kProblems);
  EXPECT_NE(books.err.text().find(": transaction 2 was reconciled on "
                                  "statement 1 of account 110 since; nothing "
                                  "undone\n"),
            std::string::npos)
      << books.err.text();
  // One reconciled side refuses the whole undo: the count, the journal and both marks stay, that
  // of transaction 1 too.
  EXPECT_EQ(books.count(), " 2   ");
  EXPECT_EQ(books.file("TLtran.DAT"), journal);
  EXPECT_EQ(read_reconciliation(storage, "  ").marks.size(), 2U);
}

}  // namespace
}  // namespace tallix::testing

namespace tallix::testing {
namespace {

// Two transactions entered by hand before the bank's file came, the second
// already cleared in the reconcile program.
struct HandEnteredBooks {
  // The lambda fills the journal before ImportRun is built from it. books must stay declared ahead
  // of storage, whose initializer uses its folder: members are built in the order declared.
  ImportRun books{[] {
    FiguresBooks figures = import_chart();
    figures.journal = {{"Earlier", " 3", "7", "03-01-2026", "3020", "110"},
                       {"Other", " 3", "3", "03-02-2026", "3020", "110"}};
    return figures;
  }()};
  PosixStorage storage{books.folder.path().string()};

  // Only transaction 2 gets a mark, on its minus side, where 110 stands. Transaction 1 is left for
  // an import to clear.
  HandEnteredBooks() {
    ReconciliationFiles(storage, "  ")
        .write_marks(std::vector<ReconcileMark>{ReconcileMark{
            2, TransactionSide::kMinus, "110", MarkStatus::kCleared, 0, 0}});
  }

  // A transaction without a mark counts as uncleared, so this cannot tell a removed mark from one
  // set back to uncleared; a test that cares counts the marks as well. With marks on both sides
  // the first found is returned.
  MarkStatus status_of(int transaction) {
    for (const ReconcileMark& mark : read_reconciliation(storage, "  ").marks) {
      if (mark.transaction == transaction) return mark.status;
    }
    return MarkStatus::kUncleared;
  }
};

TEST(BooksImportUndo, TakesBackTheMarksItPutOnRowsOnFileAndNoOthers) {
  HandEnteredBooks hand;
  ImportRun& books = hand.books;
  ASSERT_EQ(books.import("2026-03-01,Earlier,-7\n2026-03-02,Other,-3\n"
                         "2026-03-05,New,-1\n",
                         kPlainRules),
            BooksExit::kDone)
      << books.err.text();
  EXPECT_NE(books.out.text().find("1 to import, 2 already on file\n"),
            std::string::npos);
  // Its line names the side of transaction 1 it cleared; transaction 2
  // was cleared before it.
  const std::string log = books.file("IMPORT.LOG");
  // The last field names a transaction and its side: 1- is the minus side of transaction 1.
  // Transaction 3 is not in it, as the import stored that one itself.
  EXPECT_EQ(log.substr(log.rfind('\t')), "\t1-\n");
  EXPECT_EQ(hand.status_of(1), MarkStatus::kCleared);
  EXPECT_EQ(hand.status_of(3), MarkStatus::kCleared);

  ASSERT_EQ(books.run({"import", "--undo"}), BooksExit::kDone)
      << books.err.text();
  EXPECT_EQ(books.count(), " 2   ");
  EXPECT_EQ(hand.status_of(1), MarkStatus::kUncleared);
  EXPECT_EQ(hand.status_of(2), MarkStatus::kCleared);
  // One mark is left, that of transaction 2: the undo removed the marks of 1 and 3 instead of
  // leaving them behind as uncleared.
  EXPECT_EQ(read_reconciliation(hand.storage, "  ").marks.size(), 1U);
}

TEST(BooksImportUndo, AnImportThatOnlyMarksIsLoggedAndUndone) {
  HandEnteredBooks hand;
  ImportRun& books = hand.books;
  ASSERT_EQ(books.import("2026-03-01,Earlier,-7\n", kPlainRules),
            BooksExit::kDone)
      << books.err.text();
  EXPECT_EQ(books.out.text(), "0 to import, 1 already on file\n");
  const std::string log = books.file("IMPORT.LOG");
  // Nothing was stored, so the count is 2 before and 2 after and the field of digests is empty;
  // the side cleared is the one thing for an undo to take back.
  EXPECT_EQ(log.substr(log.find("\t2\t2\t")),
            "\t2\t2\t" + sha256_hex(bytes_of("")) + "\t\t1-\n");
  EXPECT_EQ(hand.status_of(1), MarkStatus::kCleared);

  // Imported again it clears nothing new: no line.
  ASSERT_EQ(books.import("2026-03-01,Earlier,-7\n", kPlainRules),
            BooksExit::kDone);
  // One more line here would give the undo an import with nothing to take back, and the import
  // that did clear a side would have to wait for the undo after it.
  EXPECT_EQ(books.file("IMPORT.LOG"), log);

  const std::string journal = books.file("TLtran.DAT");
  const std::string master = books.file("TLACTPW.DAT");
  ASSERT_EQ(books.run({"import", "--undo"}), BooksExit::kDone)
      << books.err.text();
  // Position 0 means the output begins with this word. Equal counts before and after must not be
  // taken for an import whose count did not come, which the undo reports as not in the books.
  EXPECT_EQ(books.out.text().find("Undone: "), 0U) << books.out.text();
  EXPECT_EQ(hand.status_of(1), MarkStatus::kUncleared);
  EXPECT_EQ(hand.status_of(2), MarkStatus::kCleared);
  EXPECT_EQ(books.file("TLtran.DAT"), journal);
  EXPECT_EQ(books.file("TLACTPW.DAT"), master);
  EXPECT_EQ(books.file("IMPORT.LOG"), log + "undo\t1\n");
}

TEST(BooksImportUndo, IsRefusedWhenASideItMarkedOnFileWasReconciledSince) {
  HandEnteredBooks hand;
  ImportRun& books = hand.books;
  ASSERT_EQ(
      books.import("2026-03-01,Earlier,-7\n2026-03-05,New,-1\n", kPlainRules),
      BooksExit::kDone);
  std::vector<ReconcileMark> marks =
      read_reconciliation(hand.storage, "  ").marks;
  // One mark each for transaction 1, cleared by this import, 2, cleared by hand, and 3, stored by
  // this import. The first has to be that of transaction 1, which the message below names.
  ASSERT_EQ(marks.size(), 3U);
  marks[0].status = MarkStatus::kReconciled;
  marks[0].statement = 1;
  // Transaction 1 takes 7 out of 110, which fits the statement's 1000 and 993.
  ReconciliationFiles(hand.storage, "  ")
      .finish_statement(
          std::vector<ReconcileMark>{marks[0]},
          BankStatement{"110", 1, "03-31-2026", "1000", "993", 3});
  const std::string mark_file = books.file("TLmark.DAT");
  const std::string log = books.file("IMPORT.LOG");
  EXPECT_EQ(books.run({"import", "--undo"}), BooksExit::kProblems);
  EXPECT_NE(books.err.text().find(": transaction 1 was reconciled on "
                                  "statement 1 of account 110 since; nothing "
                                  "undone\n"),
            std::string::npos)
      << books.err.text();
  // Transaction 3 stays as well, although its own mark was not reconciled: the undo takes back all
  // of an import or nothing.
  EXPECT_EQ(books.count(), " 3   ");
  EXPECT_EQ(books.file("TLmark.DAT"), mark_file);
  EXPECT_EQ(books.file("IMPORT.LOG"), log);
}

}  // namespace
}  // namespace tallix::testing
