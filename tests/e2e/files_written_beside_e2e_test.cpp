// The real tallix-books writing -o on a machine of many users: a file
// written beside its target is made new under a name of its own, so a link
// another user leaves there leads nowhere; another user's old file gives its
// mode to nothing; two exports to one place at once both succeed; and a
// device, a pipe or a link is written as it is.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/bin_folder.hpp"
#include "e2e/tool_output.hpp"
#include "support/figures_books.hpp"
#include "support/shell_quoted.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// A shell command's standard output and exit status (its errors joined),
// the command whole in a subshell.
ToolOutput run(const std::string& command) {
  return run_tool_output_only("(" + command + ") 2>&1");
}

// The second user of the machine: nobody, without creating anyone.
const std::string kOtherUser =
    "setpriv --reuid=65534 --regid=65534 --clear-groups ";

std::string text_of(const fs::path& path) {
  const std::vector<std::uint8_t> bytes = file_bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

struct stat status_of(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status;
}

// Books in acme/ and a folder S/ that every user may write, as /tmp is.
class FilesWrittenBeside : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(top_.path(), fs::perms(0755));
    FiguresBooks books;
    books.accounts = {{"101", "CASH", "100", ""}, {"2001", "SALES", "", ""}};
    TransactionValues sale;
    sale.description = "SALE";
    sale.amount = "25.5";
    sale.plus_account = "101";
    sale.minus_account = "2001";
    sale.date = "03-01-1986";
    books.journal = {sale};
    fs::create_directory(top_ / "acme");
    books.write_into(top_ / "acme");
    fs::create_directory(top_ / "S");
    fs::permissions(top_ / "S", fs::perms(01777));
    journal_ = run(exporting()).text;
    ASSERT_TRUE(journal_.starts_with("number,")) << journal_;
  }

  // The command line of the books' CSV export, from the top folder.
  std::string exporting() const {
    return "cd " + shell_quoted(top_.path()) + " && " +
           shell_quoted(kBinFolder / "tallix-books") + " -C acme export csv";
  }
  // The same into `output`.
  std::string export_to(const std::string& output) const {
    return exporting() + " -o " + output;
  }

  bool other_user_available() const {
    return ::geteuid() == 0 && run(kOtherUser + "true").status == 0;
  }

  TempFolder top_;
  std::string journal_;
};

TEST_F(FilesWrittenBeside, ALinkLeftByAnotherUserLeadsNowhere) {
  if (!other_user_available()) GTEST_SKIP() << "no second user here";
  write_file(top_ / "victim", bytes_of("secret"));
  fs::permissions(top_ / "victim", fs::perms(0600));
  // The other user lays the old file beside's name as a link to ours, and
  // an old file of their own, open to all, in place of the second target.
  ASSERT_EQ(run(kOtherUser + "ln -s ../victim " +
                shell_quoted(top_ / "S" / "acme.csv.new"))
                .status,
            0);
  ASSERT_EQ(run(kOtherUser + "sh -c 'umask 0 && echo theirs > " +
                (top_ / "S" / "theirs.csv").string() + "'")
                .status,
            0);

  // And a link of their own in place of a third target.
  ASSERT_EQ(run(kOtherUser + "ln -s ../victim " +
                shell_quoted(top_ / "S" / "linked.csv"))
                .status,
            0);

  const ToolOutput third = run(export_to("S/linked.csv"));
  EXPECT_EQ(third.status, 0) << third.text;
  EXPECT_FALSE(fs::is_symlink(top_ / "S" / "linked.csv"));
  const ToolOutput first = run(export_to("S/acme.csv"));
  EXPECT_EQ(first.status, 0) << first.text;
  const ToolOutput second = run(export_to("S/theirs.csv"));
  EXPECT_EQ(second.status, 0) << second.text;

  EXPECT_EQ(text_of(top_ / "victim"), "secret");
  EXPECT_EQ(status_of(top_ / "victim").st_mode & 07777, 0600U);
  EXPECT_TRUE(fs::is_symlink(top_ / "S" / "acme.csv.new"));
  for (const char* name : {"acme.csv", "theirs.csv", "linked.csv"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(text_of(top_ / "S" / name), journal_);
    EXPECT_EQ(status_of(top_ / "S" / name).st_mode & 07777, 0600U);
    EXPECT_EQ(status_of(top_ / "S" / name).st_uid, ::geteuid());
  }
}

TEST_F(FilesWrittenBeside, AnotherUsersBooksAreRefusedInPlainWords) {
  if (!other_user_available()) GTEST_SKIP() << "no second user here";
  fs::permissions(top_ / "acme", fs::perms(0700));
  const ToolOutput refused =
      run("cd " + shell_quoted(top_.path()) + " && " + kOtherUser +
          shell_quoted(kBinFolder / "tallix-books") + " -C acme balance");
  EXPECT_EQ(refused.status, 66);
  EXPECT_EQ(refused.text,
            "tallix-books: acme/TLACTPW.DAT: Permission denied\n");
}

TEST_F(FilesWrittenBeside, TwoExportsToOnePlaceAtOnceBothSucceed) {
  const std::string one = export_to("S/same.csv");
  const ToolOutput pairs =
      run("failed=0; for i in $(seq 40); do (" + one + ") & a=$!; (" + one +
          ") & b=$!; wait $a || failed=1; wait $b || failed=1; done; "
          "echo $failed");
  EXPECT_EQ(pairs.text, "0\n");
  EXPECT_EQ(text_of(top_ / "S" / "same.csv"), journal_);
  int files = 0;
  for ([[maybe_unused]] const fs::directory_entry& entry :
       fs::directory_iterator(top_ / "S")) {
    ++files;
  }
  EXPECT_EQ(files, 1) << "a file beside was left";
}

TEST_F(FilesWrittenBeside, ADevicePipeOrLinkIsWrittenAsItIs) {
  // Only root makes device nodes.
  const bool device =
      run("mknod " + shell_quoted(top_ / "null") + " c 1 3").status == 0;
  ASSERT_EQ(run("mkfifo " + shell_quoted(top_ / "pipe")).status, 0);
  write_file(top_ / "real.csv", bytes_of("old"));
  fs::permissions(top_ / "real.csv", fs::perms(0640));
  fs::create_symlink("real.csv", top_ / "link.csv");

  if (device) {
    EXPECT_EQ(run(export_to("null")).status, 0);
    EXPECT_TRUE(S_ISCHR(status_of(top_ / "null").st_mode));
    EXPECT_EQ(status_of(top_ / "null").st_rdev, makedev(1, 3));
  }

  const ToolOutput through_pipe =
      run("cat " + shell_quoted(top_ / "pipe") + " > " +
          shell_quoted(top_ / "got") + " & " + export_to("pipe") + "; wait");
  EXPECT_EQ(through_pipe.status, 0) << through_pipe.text;
  EXPECT_TRUE(S_ISFIFO(status_of(top_ / "pipe").st_mode));
  EXPECT_EQ(text_of(top_ / "got"), journal_);

  const ToolOutput counted = run(export_to("/dev/stdout") + " | wc -c");
  EXPECT_EQ(counted.text, std::to_string(journal_.size()) + "\n");
  const ToolOutput substituted =
      run("bash -c \"" + export_to(">(cat > got2)") + "; wait \\$!\"");
  EXPECT_EQ(substituted.status, 0) << substituted.text;
  EXPECT_EQ(text_of(top_ / "got2"), journal_);

  const ToolOutput full = run(export_to("/dev/full"));
  EXPECT_EQ(full.status, 74);
  EXPECT_EQ(full.text,
            "tallix-books: cannot write /dev/full: disk full (No space left "
            "on device)\n");

  EXPECT_EQ(run(export_to("link.csv")).status, 0);
  EXPECT_TRUE(fs::is_symlink(top_ / "link.csv"));
  EXPECT_EQ(text_of(top_ / "real.csv"), journal_);
  EXPECT_EQ(status_of(top_ / "real.csv").st_mode & 07777, 0640U);
}

}  // namespace
}  // namespace tallix::testing
