// The arguments of every program, as a script or a newcomer gives them: the
// real binaries with no terminal at all (standard input from /dev/null, the
// outputs to files, no TERM), in an empty folder that must stay empty.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/bin_folder.hpp"
#include "support/program_fixture.hpp"
#include "support/shell_quoted.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

struct Answer {
  int status = -1;
  std::string output;
  std::string errors;
};

std::string text_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramArguments : public ::testing::TestWithParam<const char*> {
 protected:
  // Runs the program in the empty folder with one argument.
  Answer run(const std::string& argument) {
    const std::string command =
        "cd " + shell_quoted(books_.path()) + " && env -u TERM " +
        shell_quoted(kBinFolder / GetParam()) + " " + argument +
        " </dev/null >" + shell_quoted(outputs_ / "out") + " 2>" +
        shell_quoted(outputs_ / "err");
    const int wait_status = std::system(command.c_str());
    Answer answer;
    if (WIFEXITED(wait_status)) {
      answer.status = WEXITSTATUS(wait_status);
    }
    answer.output = text_of(outputs_ / "out");
    answer.errors = text_of(outputs_ / "err");
    return answer;
  }

  void expect_no_file_made() const {
    EXPECT_TRUE(fs::is_empty(books_.path()))
        << GetParam() << " made a file before reading its arguments";
  }

  // How the usage begins, whatever the program's arguments.
  std::string usage() const {
    std::string result("usage: ");
    result += GetParam();
    result += ' ';
    return result;
  }

 private:
  TempFolder books_;
  TempFolder outputs_;
};

TEST_P(ProgramArguments, HelpIsTheUsageAndAParagraphOnStandardOutput) {
  const Answer answer = run("--help");
  EXPECT_EQ(answer.status, 0) << answer.errors;
  // First, or after a paragraph.
  EXPECT_TRUE(answer.output.starts_with(usage()) ||
              answer.output.find(std::string(1, '\n').append(usage())) !=
                  std::string::npos)
      << answer.output;
  // Beside the usage, a paragraph on what the program does.
  EXPECT_NE(answer.output.find("\n\n"), std::string::npos) << answer.output;
  EXPECT_GT(answer.output.size(), usage().size() + 100) << answer.output;
  EXPECT_EQ(answer.errors, "");
  expect_no_file_made();
}

TEST_P(ProgramArguments, VersionIsTheNameAndTheVersionOnStandardOutput) {
  const Answer answer = run("--version");
  EXPECT_EQ(answer.status, 0) << answer.errors;
  EXPECT_TRUE(answer.output.starts_with(std::string(GetParam()) + " "));
  EXPECT_TRUE(answer.output.ends_with(" " TALLIX_VERSION "\n"))
      << answer.output;
  EXPECT_EQ(answer.errors, "");
  expect_no_file_made();
}

// Status 2, before the terminal is looked at: with no terminal at all, a
// program that went on would end with status 1.
TEST_P(ProgramArguments, AnyOtherArgumentIsTheUsageOnStandardErrorAndStatus2) {
  for (const std::string argument : {"--nonsense", "data"}) {
    SCOPED_TRACE(argument);
    const Answer answer = run(argument);
    EXPECT_EQ(answer.status, 2);
    EXPECT_EQ(answer.output, "");
    EXPECT_NE(answer.errors.find(usage()), std::string::npos) << answer.errors;
  }
  expect_no_file_made();
}

// One line per program of the suite.
INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramArguments,
                         ::testing::Values("tallix", "setup", "accounts",
                                           "transactions", "reports", "periods",
                                           "reconcile", "tallix-books"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace tallix::testing
