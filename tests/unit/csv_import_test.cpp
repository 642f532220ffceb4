// The pure parts of the import: the CSV reader, the dates and amounts of a
// bank's file, the rules' includes and the log of imports.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/files/extended_pattern.hpp"
#include "import/csv_amount.hpp"
#include "import/csv_date.hpp"
#include "import/csv_records.hpp"
#include "import/csv_rules.hpp"
#include "import/import_log.hpp"
#include "import/utf8_to_cp437.hpp"

namespace tallix {
namespace {

TEST(CsvRecords, FieldsQuotesAndLinesAsRfc4180HasThem) {
  using Fields = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string text;
    char separator;
    // Each record is paired with the line of the file it starts on, counted from 1. Empty lines
    // and line ends inside quotes count too, so this is not the record's index.
    std::vector<std::pair<int, Fields>> records;
  };
  const Case cases[] = {
      {"plain lines, the last without its line end",
       "a,b\nc,d",
       ',',
       {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"CR LF line ends and empty fields",
       "a,,b\r\n,\r\n",
       ',',
       {{1, {"a", "", "b"}}, {2, {"", ""}}}},
      {"quoted separators, quotes and line ends; the next record's line",
       "\"x, y\",\"say \"\"hi\"\"\"\n\"two\r\nlines\",z\nlast,1\n",
       ',',
       {{1, {"x, y", "say \"hi\""}},
        {2, {"two lines", "z"}},
        {4, {"last", "1"}}}},
      {"a field over several lines is one line: each run of line ends and "
       "the blanks around them one blank, none at the ends",
       "\"Smith\n\n   J  \n\",\"a  b\nc\"\n\"\r\nx\",\"  y  \"\n",
       ',',
       {{1, {"Smith J", "a  b c"}}, {6, {"x", "  y  "}}}},
      {"empty lines hold no record",
       "\n\na\n\n\nb\n",
       ',',
       {{3, {"a"}}, {6, {"b"}}}},
      {"a byte order mark is dropped",
       "\xEF\xBB\xBF"
       "a;b\n",
       ';',
       {{1, {"a", "b"}}}},
      {"tabs, and commas kept inside a field",
       "a,1\tb\n",
       '\t',
       {{1, {"a,1", "b"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvRead read = read_csv(c.text, c.separator);
    // The streamed reason is evaluated only when the assertion fails, which is just when there is
    // a fault to dereference.
    ASSERT_FALSE(read.fault) << read.fault->why;
    std::vector<std::pair<int, Fields>> got;
    for (const CsvRecord& record : read.records) {
      got.emplace_back(record.line, record.fields);
    }
    EXPECT_EQ(got, c.records);
  }
}

// A quote left open is reported at the line where its field began, here 2, and not at the end of
// the text where the reader finds out.
TEST(CsvRecords, AQuoteLeftOpenOrTextAfterItIsAFaultOfItsLine) {
  const CsvRead open = read_csv("a,b\nc,\"never\nclosed\n", ',');
  ASSERT_TRUE(open.fault);
  EXPECT_EQ(open.fault->line, 2);
  EXPECT_EQ(open.fault->why, "a quoted field is never closed");
  const CsvRead after = read_csv("a\n\"x\"y,z\n", ',');
  ASSERT_TRUE(after.fault);
  EXPECT_EQ(after.fault->line, 2);
  // Lines ending in CR alone would read as one line, skipped or taken
  // whole: refused by the line of the first one, after a field quoted or
  // not.
  for (const std::string text :
       {"a,b\r\nc,d\re,f\r", "a,\"b\"\r\nc,\"d\"\re\r"}) {
    const CsvRead mac = read_csv(text, ',');
    ASSERT_TRUE(mac.fault) << text;
    EXPECT_EQ(mac.fault->line, 2);
    EXPECT_EQ(mac.fault->why,
              "a line ends in CR alone: save the file with LF or CR LF line "
              "ends");
  }
}

TEST(CsvDate, EachPieceOfADateFormat) {
  struct Case {
    const char* text;
    const char* format;
    std::optional<CalendarDate> date;
  };
  // Plain %d and %m want two digits, and %-d and %-m take one or two. A two-digit year up to 68
  // falls in the 2000s and from 69 in the 1900s. Month names are English in any case, so "Dez" is
  // refused. Blanks around the date are ignored, but any other text left over refuses it, as do
  // days the calendar lacks, such as 29 February 2026. An empty format takes the year first, with
  // the same separator in both places.
  const Case cases[] = {
      {"2026-03-05", "%Y-%m-%d", CalendarDate{2026, 3, 5}},
      {" 05/03/2026 ", "%d/%m/%Y", CalendarDate{2026, 3, 5}},
      {"5/03/2026", "%d/%m/%Y", std::nullopt},  // %d is two digits
      {"5/3/2026", "%-d/%-m/%Y", CalendarDate{2026, 3, 5}},
      {"15/12/2026", "%-d/%-m/%Y", CalendarDate{2026, 12, 15}},
      {"05/03/26", "%d/%m/%y", CalendarDate{2026, 3, 5}},
      {"05/03/68", "%d/%m/%y", CalendarDate{2068, 3, 5}},
      {"05/03/69", "%d/%m/%y", CalendarDate{1969, 3, 5}},
      {"05/03/70", "%d/%m/%y", CalendarDate{1970, 3, 5}},
      {"05/03/99", "%d/%m/%y", CalendarDate{1999, 3, 5}},
      {"05/03/2026", "%d/%m/%y", std::nullopt},
      {"5 mar 2026", "%-d %b %Y", CalendarDate{2026, 3, 5}},
      {"05-DEC-2026", "%d-%b-%Y", CalendarDate{2026, 12, 5}},
      {"05-Dez-2026", "%d-%b-%Y", std::nullopt},
      {"20260305", "%Y%m%d", CalendarDate{2026, 3, 5}},
      {"2024-02-29", "%Y-%m-%d", CalendarDate{2024, 2, 29}},
      {"2026-02-29", "%Y-%m-%d", std::nullopt},
      {"2026-13-01", "%Y-%m-%d", std::nullopt},
      {"2026-03-05x", "%Y-%m-%d", std::nullopt},
      {"2026/03/05", "%Y-%m-%d", std::nullopt},
      {"2026/3/5", "", CalendarDate{2026, 3, 5}},
      {"2026.03.05", "", CalendarDate{2026, 3, 5}},
      {"2026-03/05", "", std::nullopt},
      {"03/05/2026", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " by " + c.format);
    EXPECT_EQ(read_csv_date(c.text, c.format), c.date);
  }
  // An empty string means the format is usable. Times, a %-y and a lone % at the end are faults,
  // found from the format alone before any date is read.
  EXPECT_EQ(date_format_fault("%d.%m.%Y"), "");
  EXPECT_EQ(date_format_fault("%-d %b %y"), "");
  EXPECT_NE(date_format_fault("%Y-%m-%d %H:%M"), "");
  EXPECT_NE(date_format_fault("%-y"), "");
  EXPECT_NE(date_format_fault("%"), "");
}

TEST(CsvAmount, ReadAsABankWritesThem) {
  struct Case {
    const char* text;
    char decimal_mark;
    // No value means the text is refused. Otherwise the number of places is compared as well, so
    // "0.000" must come back with its three zeros and "+3" with none.
    std::optional<std::string> value;  // the amount's text in its places
  };
  // The mark that is not the decimal one is dropped as a grouping mark without checking the
  // groups, so "12,50" with a point as decimal mark is 1250. A currency sign or code may stand on
  // either side, and the minus before or after it. Two minuses cancel, but a third, a plus after a
  // minus, or a trailing minus is refused.
  const Case cases[] = {
      {"1,250.00", '.', "1250.00"},
      {"$7.50", '.', "7.50"},
      {"-$7.50", '.', "-7.50"},
      {"$-7.50", '.', "-7.50"},
      {" 7.50 EUR ", '.', "7.50"},
      {"+3", '.', "3"},
      {"1.250,00", ',', "1250.00"},
      {"-7,5", ',', "-7.5"},
      {"1,234,567.8", '.', "1234567.8"},
      {".5", '.', "0.5"},
      {"0.000", '.', "0.000"},
      {"abc", '.', std::nullopt},
      {"1.2.3", '.', std::nullopt},
      {"", '.', std::nullopt},
      {"--5", '.', "5"},  // "-%amount" of a negative field
      {"---5", '.', std::nullopt},
      {"-+5", '.', std::nullopt},
      {"5-", '.', std::nullopt},
      {"1 2", '.', std::nullopt},
      {"$", '.', std::nullopt},
      {"12,50", '.', "1250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<PlainDecimal> read =
        read_csv_amount(c.text, c.decimal_mark);
    // Presence is compared first, so a wrongly refused amount ends the test here instead of being
    // passed over by the condition below.
    ASSERT_EQ(read.has_value(), c.value.has_value());
    if (read) {
      EXPECT_EQ(read->value.text(read->places), *c.value);
    }
  }
}

// An include is looked up in the folder of the file that names it: "common.rules" named in
// "rules/a" is asked for as "rules/common.rules".
TEST(CsvRules, IncludesAreFoundBesideTheFileAndCannotLoopForever) {
  const std::map<std::string, std::string> files = {
      {"rules/common.rules", "account1 110\n"},
      {"rules/self.rules", "include self.rules\n"},
  };
  // This stands in for the disk. A path that is not in the map gives no value, as a file that
  // cannot be read would.
  const ReadRulesFile read = [&files](const std::string& path) {
    const auto found = files.find(path);
    return found == files.end() ? std::nullopt
                                : std::optional<std::string>(found->second);
  };
  const RulesRead good =
      read_csv_rules("fields date\ninclude common.rules\n", "rules/a", read);
  ASSERT_TRUE(good.rules);
  ASSERT_EQ(good.rules->assignments.size(), 1U);
  EXPECT_EQ(good.rules->assignments[0].value, "110");

  // self.rules includes itself, so only the limit on depth ends the reading. The fault names the
  // file holding the include that went too deep, not the file the reading began with.
  const RulesRead looped =
      read_csv_rules("include self.rules\n", "rules/a", read);
  ASSERT_TRUE(looped.fault);
  EXPECT_EQ(looped.fault->file, "rules/self.rules");
  EXPECT_NE(looped.fault->why.find("too deep"), std::string::npos);
}

// Six files, each including the next forty times: within the depth, yet
// 40^5 readings. All the includes together are bounded, and each file is
// read from its disk once.
TEST(CsvRules, AllTheIncludesTogetherAreBoundedAndEachFileReadOnce) {
  // Files 1 to 5 hold forty includes of the next file, and file 6 holds none, so the chain itself
  // ends and only the total can stop it.
  std::map<std::string, std::string> files;
  for (int n = 1; n <= 6; ++n) {
    std::string text = "account1 110\n";
    for (int i = 0; i < 40 && n < 6; ++i) {
      text += "include " + std::to_string(n + 1) + ".rules\n";
    }
    files["r/" + std::to_string(n) + ".rules"] = text;
  }
  // Counts how often each path is asked for. The check on it comes before the second call of
  // read_csv_rules, which asks for 6.rules again and would add to the count.
  std::map<std::string, int> readings;
  const ReadRulesFile read = [&](const std::string& path) {
    ++readings[path];
    const auto found = files.find(path);
    return found == files.end() ? std::nullopt
                                : std::optional<std::string>(found->second);
  };
  const RulesRead bounded = read_csv_rules("include 1.rules\n", "r/a", read);
  ASSERT_TRUE(bounded.fault);
  EXPECT_EQ(bounded.fault->why,
            "more than 100 includes in all (files that include each other "
            "over and over?)");
  // Files 1 to 5 take five includes, and the forty of 6.rules make 45. A second 5.rules with its
  // forty makes 86, a third makes 87, and thirteen more of 6.rules reach 100. The include refused
  // is therefore the next 6.rules.
  EXPECT_EQ(bounded.fault->text, "include 6.rules");
  for (const auto& [path, count] : readings) {
    EXPECT_EQ(count, 1) << path;
  }

  // A hundred in all are read.
  std::string hundred = "fields date\n";
  // Exactly 100 includes is still within the limit. Each reading of 6.rules adds its one
  // assignment, so a file included again must be applied again even if it is not fetched again.
  for (int i = 0; i < 100; ++i) hundred += "include 6.rules\n";
  const RulesRead read_all = read_csv_rules(hundred, "r/a", read);
  ASSERT_TRUE(read_all.rules) << read_all.fault->why;
  EXPECT_EQ(read_all.rules->assignments.size(), 100U);
}

// One character becomes one byte. The euro sign and the four-byte emoji each give a single
// question mark, and a lead byte without its continuation gives one too while the blank after it
// is kept. A line end becomes a blank.
TEST(Utf8ToCp437, LettersWithAGlyphAndQuestionMarksForTheRest) {
  EXPECT_EQ(utf8_to_cp437("Caf\xC3\xA9", 20), "Caf\x82");
  EXPECT_EQ(utf8_to_cp437("\xE2\x82\xAC 5", 20), "? 5");
  EXPECT_EQ(utf8_to_cp437("bad \xC3 byte", 20), "bad ? byte");
  EXPECT_EQ(utf8_to_cp437("\xF0\x9F\x98\x80!", 20), "?!");
  EXPECT_EQ(utf8_to_cp437("a\nb", 20), "a b");
  // The limit counts characters of the result, not bytes of the input: these six bytes are three
  // letters, of which two are kept whole.
  EXPECT_EQ(utf8_to_cp437("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\x82\x82");
}

TEST(ImportLog, TheLastImportThatNoUndoNames) {
  // Tabs separate the fields of a log line, so the tab in the file's name is written as a question
  // mark. The two empty lists at the end leave no trailing tabs.
  const std::string one = import_log_line(
      ImportLogEntry{"T1", "a\tb.csv", "h1", 0, 2, "r1", {}, {}});
  EXPECT_EQ(one, "T1\ta?b.csv\th1\t0\t2\tr1\n");
  const std::string two =
      import_log_line(ImportLogEntry{"T2", "c.csv", "h2", 2, 5, "r2", {}, {}});
  struct Case {
    std::string log;
    std::optional<int> line;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {one, 1},
      {one + two, 2},
      {one + two + undo_log_line(2), 1},
      {one + two + undo_log_line(2) + undo_log_line(1), std::nullopt},
      {one + "a damaged line\n" + two, 3},
      {one + two + "undo\tx\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    const std::optional<LoggedImport> last = last_import_not_undone(c.log);
    ASSERT_EQ(last.has_value(), c.line.has_value());
    if (last) {
      EXPECT_EQ(last->line_number, *c.line);
    }
  }
  const std::optional<LoggedImport> last = last_import_not_undone(one + two);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->entry.count_before, 2);
  EXPECT_EQ(last->entry.count_after, 5);
  EXPECT_EQ(last->entry.records_sha256, "r2");
}

TEST(ImportLog, TheSidesOnFileAnImportClearedAreKeptOnItsLine) {
  // Each side is written as its number with + or -, joined by commas, so these two become
  // "12+,40-".
  const std::vector<MarkedSide> sides = {{12, TransactionSide::kPlus},
                                         {40, TransactionSide::kMinus}};
  // With records and sides; with sides alone, the digests' field empty.
  const std::string both = import_log_line(
      ImportLogEntry{"T1", "a.csv", "h1", 40, 41, "r1", {"d1"}, sides});
  EXPECT_EQ(both, "T1\ta.csv\th1\t40\t41\tr1\td1\t12+,40-\n");
  // The digests' field must stay, though empty, or the sides would move into its place and be read
  // as digests.
  const std::string alone = import_log_line(
      ImportLogEntry{"T2", "a.csv", "h1", 41, 41, "r2", {}, sides});
  EXPECT_EQ(alone, "T2\ta.csv\th1\t41\t41\tr2\t\t12+,40-\n");
  for (const std::string& line : {both, alone}) {
    SCOPED_TRACE(line);
    const std::optional<LoggedImport> last = last_import_not_undone(line);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->entry.marked, sides);
  }
  EXPECT_EQ(last_import_not_undone(both)->entry.record_digests,
            std::vector<std::string>{"d1"});
  // A line whose sides cannot be read is passed over, as any damaged line.
  for (const char* sides_field : {"12", "12+,x-", "0+", "12*", "+"}) {
    SCOPED_TRACE(sides_field);
    const std::string damaged =
        std::string("T3\ta.csv\th1\t41\t41\tr3\t\t") + sides_field + "\n";
    const std::optional<LoggedImport> last =
        last_import_not_undone(both + damaged);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->line_number, 1);
  }
}

}  // namespace
}  // namespace tallix

namespace tallix {
namespace {

TEST(ExtendedPattern, PosixExtendedSyntaxWithoutCaseAnywhereInTheText) {
  struct Case {
    const char* pattern;
    const char* text;
    bool found;
  };
  // The pattern may match anywhere in the text unless ^ or $ ties it to an end: "^03" fails
  // although 03 stands later in the line. An escaped point matches only a real point, and "no
  // point" has none.
  const Case cases[] = {
      {"grocer", "2026-03-05,GROCER MAIN ST,-1", true},
      {"^2026-03", "2026-03-05,a", true},
      {"^03", "2026-03-05,a", false},
      {"-1$", "2026-03-05,a,-1", true},
      {"shell|esso", "Esso 12", true},
      {"[[:digit:]]{4}-", "ref 2026-", true},
      {"a+b?c", "xaaac", true},
      {"(card|cheque) [0-9]+", "CARD 1234", true},
      {"\\.", "no point", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    std::string error;
    const std::optional<ExtendedPattern> pattern =
        ExtendedPattern::compile(c.pattern, error);
    ASSERT_TRUE(pattern) << error;
    EXPECT_EQ(pattern->found_in(c.text), c.found);
  }
  // Refused: no pattern, and those that would copy themselves without
  // bound when compiled.
  for (const std::string& refused :
       {std::string("(open"), std::string("grocer") + std::string(30, '+'),
        std::string("((((((((((((a+)+)+)+)+)+)+)+)+)+)+)+)"),
        std::string("(a{100}){100}"), std::string("x+*"), std::string(600, 'a'),
        std::string("(|)(\\1\\1)*"),
        std::string("(a)(b)(c)(d)(e)(f)(g)\\7\\6\\5\\4\\3\\2\\1")}) {
    // Nested repeats multiply: (a{100}){100} alone asks for 10,000 copies of one letter. The error
    // string is declared anew for each pattern, so its text must come from that refusal.
    SCOPED_TRACE(refused);
    std::string error;
    EXPECT_FALSE(ExtendedPattern::compile(refused, error));
    EXPECT_NE(error, "");
  }
  std::string error;
  EXPECT_TRUE(ExtendedPattern::compile("^[0-9]+/[0-9]+ [a-z]{2,8}", error));
  // A ] straight after the opening bracket is an ordinary member, so the + and * behind it are
  // too. The escaped plus is also a plain character, which leaves no repeat stacked on a repeat.
  EXPECT_TRUE(ExtendedPattern::compile("[]+*]+x\\++", error)) << error;
  // A digit after a backslash inside brackets is no back-reference.
  EXPECT_TRUE(ExtendedPattern::compile("[\\1]x\\.", error)) << error;
  ASSERT_FALSE(ExtendedPattern::compile("(x)\\1", error));
  EXPECT_EQ(error, "a back-reference (\\1), which these patterns do not have");
}

}  // namespace
}  // namespace tallix
