// Another user of the machine, in a books folder that everyone may write,
// lays down the marker of a close with a new year of their own: the real
// tallix-books refuses to import into those books, naming the marker and
// its owner, and writes nothing; its check names the marker too and still
// checks the books; its readers read the books as they are.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/bin_folder.hpp"
#include "e2e/tool_output.hpp"
#include "support/import_books.hpp"
#include "support/shell_quoted.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// The second user of the machine: nobody, without creating anyone.
const std::string kOtherUser =
    "setpriv --reuid=65534 --regid=65534 --clear-groups ";

ToolOutput run(const std::string& command) {
  return run_tool_output_only("(" + command + ") 2>&1");
}

TEST(PlantedClose, AnotherUsersCloseIsNamedAndNeverFinished) {
  if (::geteuid() != 0 || run(kOtherUser + "true").status != 0) {
    GTEST_SKIP() << "no second user here";
  }
  ImportRun books;
  books.put("bank.rules",
            "fields date, description, amount\naccount1 110\n"
            "account2 3020\n");
  books.put("bank.csv", "2026-03-05,Grocer,-12.50\n");
  fs::permissions(books.folder.path(), fs::perms(01777));
  const std::string folder = shell_quoted(books.folder.path());
  ASSERT_EQ(run(kOtherUser + "sh -c 'cd " + folder +
                " && mkdir YEAR-2025.next && echo theirs > "
                "YEAR-2025.next/TLACTPW.DAT && printf \"2025\\n  \\n3010\\n\" "
                "> CLOSING'")
                .status,
            0);
  const std::string master = books.count();
  const std::string tool =
      "cd " + folder + " && " + shell_quoted(kBinFolder / "tallix-books");
  const std::string lines =
      "CLOSING is not this user's: remove it, or ask who made it (it belongs "
      "to nobody)\n"
      "YEAR-2025.next is not this user's: remove it, or ask who made it (it "
      "belongs to nobody)\n";

  const ToolOutput import = run(tool + " import bank.csv --rules bank.rules");
  EXPECT_EQ(import.status, 75);
  EXPECT_EQ(import.text,
            "tallix-books: " + lines.substr(0, lines.find('\n') + 1) +
                "tallix-books: " + lines.substr(lines.find('\n') + 1));
  EXPECT_EQ(books.count(), master);
  EXPECT_FALSE(fs::exists(books.folder / "IMPORT.LOG"));

  const ToolOutput check = run(tool + " check");
  EXPECT_EQ(check.status, 1);
  EXPECT_TRUE(check.text.starts_with(lines)) << check.text;
  // The rest of the check still runs: the folder open to all is a fault.
  EXPECT_NE(check.text.find("The folder of the books: writable by other users"),
            std::string::npos)
      << check.text;

  const ToolOutput balance = run(tool + " balance");
  EXPECT_EQ(balance.status, 0);
  EXPECT_NE(balance.text.find("TOTALS"), std::string::npos) << balance.text;
  EXPECT_TRUE(fs::exists(books.folder / "CLOSING"));
  EXPECT_TRUE(fs::exists(books.folder / "YEAR-2025.next" / "TLACTPW.DAT"));
}

}  // namespace
}  // namespace tallix::testing
