/*
 * Plans a full set of books in memory, then writes the plan as the system's own files or as
 * plain-text journals. plan_capacity_books makes the accounts first, then the budgets from the
 * accounts' types, then transactions that pick accounts by their position; its random engines have
 * fixed seeds, so a plan repeats exactly. The writers only read the plan, so one plan can feed
 * them all and their outputs hold the same transactions. write_capacity_books works through
 * UnsyncedStorage, which puts off the sync of a file it opened until that file is destroyed.
 */
#include "generator/capacity_books.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>

#include "books/budget_file.hpp"
#include "books/journal_writer.hpp"
#include "common/files/posix_storage.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/master_record.hpp"

namespace tallix::bench {

namespace {

constexpr int kTransactions = 9999;
// Used in two halves of ten: plus accounts come from the last ten places of the index and minus
// accounts from the ten before them, so a transaction never has one account on both sides.
constexpr int kLastAccountsUsed = 20;

// The generator's writes need not reach the disk one by one: the books are
// synced once, when they are all written.
class UnsyncedStorage final : public Storage {
 public:
  explicit UnsyncedStorage(Storage& inner) : inner_(inner) {}
  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override {
    // A null result is passed on unwrapped, because UnsyncedFile calls its inner file without
    // checking it.
    std::unique_ptr<StoredFile> file = inner_.open(name, options);
    if (file == nullptr) return file;
    return std::make_unique<UnsyncedFile>(std::move(file));
  }
  std::unique_ptr<AppendFile> open_to_append(const std::string& name) override {
    // Not wrapped: the put-off sync applies only to files that come from open.
    return inner_.open_to_append(name);
  }
  bool folder_exists(const std::string& name) const override {
    return inner_.folder_exists(name);
  }
  // A whole file put in place is synced as the inner storage does it.
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override {
    inner_.replace(name, bytes);
  }
  void replace_owner_only(const std::string& name,
                          std::span<const std::uint8_t> bytes) override {
    inner_.replace_owner_only(name, bytes);
  }
  std::unique_ptr<WholeFile> read_whole(const std::string& name,
                                        std::size_t most) override {
    return inner_.read_whole(name, most);
  }
  std::optional<FileSharing> sharing(const std::string& name) const override {
    return inner_.sharing(name);
  }
  void make_folder(const std::string& name) override {
    inner_.make_folder(name);
  }

 private:
  class UnsyncedFile final : public StoredFile {
   public:
    explicit UnsyncedFile(std::unique_ptr<StoredFile> inner)
        : inner_(std::move(inner)) {}
    // The real sync happens here, while inner_ is still alive, since members are destroyed after
    // the body. An exception must not leave a destructor, or the program would end.
    ~UnsyncedFile() override {
      try {
        inner_->sync();
      } catch (...) {  // a failed last sync shows in the benchmark's checks
      }
    }
    UnsyncedFile(const UnsyncedFile&) = delete;
    UnsyncedFile& operator=(const UnsyncedFile&) = delete;
    std::size_t read_at(std::uint64_t offset,
                        std::span<std::uint8_t> out) override {
      return inner_->read_at(offset, out);
    }
    void write_at(std::uint64_t offset,
                  std::span<const std::uint8_t> bytes) override {
      inner_->write_at(offset, bytes);
    }
    // Does nothing, so a writer that syncs after each record does not wait for the disk; the
    // destructor makes up for it.
    void sync() override {}

   private:
    std::unique_ptr<StoredFile> inner_;
  };

  // Borrowed, not owned: the inner storage must outlive this wrapper.
  Storage& inner_;
};

// Pads with a zero: 7 gives "07" and 12 gives "12", as the cents, months and days need.
std::string two_digits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::vector<int> creation_order(IndexOrder order) {
  std::vector<int> numbers;
  for (int n = 1; n <= kMostAccounts; ++n) numbers.push_back(n);
  if (order == IndexOrder::kFalling) {
    std::reverse(numbers.begin(), numbers.end());
    return numbers;
  }
  // Fisher-Yates with the standard engine: the same shuffle on every
  // library, unlike std::shuffle.
  std::mt19937 engine(20261222);
  // Needs a list that is not empty, since size() - 1 is unsigned. With 4000 numbers the first i is
  // 3999 and the remainder is 0 to 3999, so a number may also stay where it is.
  for (std::size_t i = numbers.size() - 1; i > 0; --i) {
    const std::size_t j = engine() % (i + 1);
    std::swap(numbers[i], numbers[j]);
  }
  return numbers;
}

std::string account_name(int number) {
  std::string type(account_type(static_cast<float>(number)));
  return type + " " + std::to_string(number);
}

}  // namespace

CapacityBooks plan_capacity_books(IndexOrder order) {
  CapacityBooks books;
  books.company_name = "Capacity Trading Company";
  books.password = "BENCH";
  // The order of these pushes is the order in which write_capacity_books appends the records, so
  // it fixes the index on disk.
  for (const int number : creation_order(order)) {
    books.accounts.push_back(Account{
        std::to_string(number), account_name(number), "1000.00", " ", "0"});
  }
  // A budget for every income and expense account, each month its own.
  for (std::size_t at = 0; at < books.accounts.size(); ++at) {
    const std::string_view type =
        account_type(numeric_value(books.accounts[at].number));
    BudgetRecord record;
    for (int month = 1; month <= kMonths; ++month) {
      // The remainder is 0 to 89999 cents and 100 is added to the whole part, so figures run from
      // 100.00 to 999.99. For at = 0, month 1 leaves 14729 and gives "247.29"; month 2 leaves
      // 29458 and gives "394.58".
      const auto cents = static_cast<int>(
          (at * 7919 + static_cast<std::size_t>(month) * 104729) % 90000);
      record.months[static_cast<std::size_t>(month - 1)] =
          type != "INCOME" && type != "EXPENSE"
              ? std::string("0")
              : std::to_string(100 + cents / 100) + "." +
                    two_digits(cents % 100);
    }
    // Pushed for accounts without a budget too, so that budgets[at] belongs to accounts[at]; both
    // budget writers rely on that.
    books.budgets.push_back(record);
  }
  // Separate from the shuffle's engine, so both index orders get the same dates and amounts and
  // differ only in the accounts named.
  std::mt19937 engine(9999);
  const auto last = books.accounts.size();
  for (int n = 1; n <= kTransactions; ++n) {
    // k runs from 0 to 9. With 4000 accounts, n = 1 takes places 3998 and 3988, and n = 10 takes
    // 3999 and 3989.
    const auto k = static_cast<std::size_t>(n % (kLastAccountsUsed / 2));
    const Account& plus = books.accounts[last - 1 - k];
    const Account& minus = books.accounts[last - 1 - kLastAccountsUsed / 2 - k];
    // Spreads the transactions evenly and in rising order over cycles 1 to 12: n = 834 gives 9996
    // / 9999 + 1 = 1, n = 835 gives 10008 / 9999 + 1 = 2, and n = 9999 gives 12. The cycle also
    // serves as the month of the date.
    const int cycle = (n - 1) * 12 / kTransactions + 1;
    // Days stop at 28, so the date exists in every month.
    const int day = static_cast<int>(engine() % 28) + 1;
    // From 1 to 100000 cents, so an amount is never zero: "0.01" to "1000.00".
    const auto cents = static_cast<int>(engine() % 100000) + 1;
    books.transactions.push_back(Transaction{
        "Invoice " + std::to_string(n), number_text(static_cast<float>(cycle)),
        std::to_string(cents / 100) + "." + two_digits(cents % 100),
        two_digits(cycle) + "-" + two_digits(day) + "-2026", plus.number,
        minus.number});
  }
  return books;
}

void write_capacity_books(const std::string& folder,
                          const CapacityBooks& books) {
  // The order of these declarations matters: destruction runs backwards, so the file objects go
  // before the storage they were given, and storage before disk.
  PosixStorage disk(folder);
  UnsyncedStorage storage(disk);
  MasterFile master(storage);
  master.write_set_up(MasterSetUp{books.company_name, books.password, "  ",
                                  number_text(12.0F)});

  {
    // The scope destroys accounts before the budgets and transactions are written.
    AccountFiles accounts(storage, "  ", AccountFiles::Use::kMaintenance);
    float count = 0.0F;
    for (const Account& account : books.accounts) {
      // Each append takes the count that the one before it returned, so the accounts must be
      // appended one after another.
      count = accounts
                  .append_account(master, count, account.number, account.name,
                                  account.beginning_balance, account.flag)
                  .value();
    }
  }
  {
    BudgetFile budgets(storage, "  ");
    for (std::size_t at = 0; at < books.budgets.size(); ++at) {
      // Record numbers start at 1: budgets[0] goes to record 1, beside the first account.
      budgets.write(static_cast<int>(at) + 1, books.budgets[at]);
    }
  }
  TransactionFiles transactions(storage, "  ");
  JournalWriter writer(transactions, master);
  for (const Transaction& transaction : books.transactions) {
    writer.store(transaction);
  }
}

// Every account of the chart is declared, so both programs check the
// entries against it the same way.
void write_plain_text_journal(const std::string& path,
                              const CapacityBooks& books) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  auto ledger_account = [](const std::string& number) {
    const std::string type(account_type(std::stof(number)));
    return type + ":" + number;
  };
  for (const Account& account : books.accounts) {
    out << "account " << ledger_account(account.number) << "\n";
  }
  out << "\n";
  for (const Transaction& transaction : books.transactions) {
    // Turns MM-DD-YYYY into YYYY-MM-DD: "03-07-2026" becomes "2026-03-07". A date of another shape
    // would be cut at the wrong places.
    const std::string date = transaction.date.substr(6, 4) + "-" +
                             transaction.date.substr(0, 2) + "-" +
                             transaction.date.substr(3, 2);
    // The two spaces before the amount end the account name for ledger and hledger. The minus
    // posting has no amount, so they work it out as the one that balances the entry.
    out << date << " " << transaction.description << "\n"
        << "    " << ledger_account(transaction.plus_account) << "  $"
        << transaction.amount << "\n"
        << "    " << ledger_account(transaction.minus_account) << "\n\n";
  }
  if (!out) {
    throw std::runtime_error("cannot write " + path);
  }
}

void write_budget_journal(const std::string& path, const CapacityBooks& books) {
  // Must come first, because it truncates the file; the stream below then appends to it.
  write_plain_text_journal(path, books);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << "account Equity:Budget\n";
  for (int month = 1; month <= kMonths; ++month) {
    out << "\n~ 2026-" << two_digits(month) << "\n";
    for (std::size_t at = 0; at < books.accounts.size(); ++at) {
      const std::string& number = books.accounts[at].number;
      const std::string type(account_type(std::stof(number)));
      if (type != "INCOME" && type != "EXPENSE") continue;
      const std::string& figure =
          books.budgets[at].months[static_cast<std::size_t>(month - 1)];
      // An income figure of 247.29 is written as "$-247.29", an expense as "$247.29".
      out << "    " << type << ":" << number << "  "
          << (type == "INCOME" ? "$-" : "$") << figure << "\n";
    }
    // Without an amount, this posting takes whatever balances the month's figures.
    out << "    Equity:Budget\n";
  }
  if (!out) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace tallix::bench
