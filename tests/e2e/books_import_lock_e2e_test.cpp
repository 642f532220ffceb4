// The import holds the books as the writer programs do: the transactions
// program started while an import runs says the books are in use and
// writes nothing, and the import goes on to store its rows.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include "e2e/bin_folder.hpp"
#include "e2e/e2e_screens.hpp"
#include "e2e/tmux_session.hpp"
#include "support/import_books.hpp"

namespace tallix::testing {
namespace {

TEST(BooksImportLock, TheTransactionsProgramStartedDuringAnImportIsTurnedAway) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  ImportRun books;
  books.put("bank.rules",
            "fields date, description, amount\naccount1 110\n"
            "account2 3020\n");
  // The statement comes through a pipe: the import, holding the books,
  // waits for it until the test writes it.
  const std::filesystem::path pipe = books.folder / "bank.csv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::FILE* import =
      ::popen(("cd '" + books.folder.path().string() + "' && '" +
               (kBinFolder / "tallix-books").string() +
               "' import bank.csv --rules bank.rules --year 2026 2>&1")
                  .c_str(),
              "r");
  ASSERT_NE(import, nullptr);
  // Opening the pipe to write returns once the import has opened it to
  // read, which it does only after it took the books.
  const int writer = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);

  const std::string journal = books.file("TLtran.DAT");
  {
    TmuxSession transactions(books.folder.path(),
                             {(kBinFolder / "transactions").string()},
                             {"TALLIX_PRINTER="});
    ASSERT_TRUE(transactions.wait_for_row(
        22, " Hit any key to return to the Main Menu -"));
    EXPECT_EQ(transactions.capture().text_at(10, 20, 45),
              "** The books are in use by another program **");
  }
  EXPECT_EQ(books.file("TLtran.DAT"), journal);

  const std::string csv = "2026-03-05,Grocer,-12.50\n";
  ASSERT_EQ(::write(writer, csv.data(), csv.size()),
            static_cast<ssize_t>(csv.size()));
  ::close(writer);
  std::string output;
  std::array<char, 4096> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), import)) > 0) {
    output.append(buffer.data(), got);
  }
  const int status = ::pclose(import);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("1 to import, 0 already on file"), std::string::npos);
  EXPECT_EQ(books.count(), " 1   ");
}

TEST(BooksImportLock, AnImportWhileTheTransactionsProgramHoldsTheBooksIs75) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  ImportRun books;
  books.put("bank.rules",
            "fields date, description, amount\naccount1 110\n"
            "account2 3020\n");
  books.put("bank.csv", "2026-03-05,Grocer,-12.50\n");
  TmuxSession transactions(books.folder.path(),
                           {(kBinFolder / "transactions").string()},
                           {"TALLIX_PRINTER="});
  ASSERT_TRUE(transactions.wait_for_pane(transactions_menu("ACME WIDGETS")));
  const std::string command =
      "cd '" + books.folder.path().string() + "' && '" +
      (kBinFolder / "tallix-books").string() +
      "' import bank.csv --rules bank.rules --year 2026 2>&1";
  std::FILE* import = ::popen(command.c_str(), "r");
  ASSERT_NE(import, nullptr);
  std::string output;
  std::array<char, 4096> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), import)) > 0) {
    output.append(buffer.data(), got);
  }
  const int status = ::pclose(import);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 75);
  EXPECT_EQ(output, "tallix-books: the books are in use by another program\n");
  EXPECT_EQ(books.count(), " 0   ");
  EXPECT_FALSE(std::filesystem::exists(books.folder / "IMPORT.LOG"));
}

}  // namespace
}  // namespace tallix::testing
