#pragma once

// Generated books for the statements: several accounts of each type, title
// and deleted accounts, a retained earnings account, beginning balances of
// every type in three places, transactions dated in their cycle's month of
// 2026, and budgets for most income and expense accounts. The seed picks
// the amounts, so some books end with a profit and some with a loss.

#include <cstdint>
#include <string>
#include <vector>

#include "support/figures_books.hpp"

namespace tallix::testing {

class SeededNumbers {
 public:
  explicit SeededNumbers(std::uint64_t seed) : state_(seed * 2 + 1) {}
  // A whole number from 0 to `below` - 1.
  int below(int below) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(below));
  }

 private:
  std::uint64_t state_ = 1;
};

// Thousandths as a plain decimal of three places: "12.345", "-0.250".
inline std::string thousandths_text(long long thousandths) {
  const bool negative = thousandths < 0;
  const long long magnitude = negative ? -thousandths : thousandths;
  std::string fraction = std::to_string(magnitude % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  return (negative ? "-" : "") + std::to_string(magnitude / 1000) + "." +
         fraction;
}

inline FiguresBooks statement_books(std::uint64_t seed) {
  SeededNumbers numbers(seed);
  FiguresBooks books;
  books.company = "STATEMENT BOOKS";
  books.accounts = {
      {"100", "Current assets", "", "T"},
      {"101", "Cash", thousandths_text(500000 + numbers.below(100000)), ""},
      {"110", "Bank", thousandths_text(numbers.below(900000)), ""},
      {"150", "Old van", "250.125", "D"},
      {"1000", "Payables", "", "T"},
      {"1001", "Loan", thousandths_text(200000 + numbers.below(50000)), ""},
      {"1002", "Card", thousandths_text(-numbers.below(9000)), ""},
      {"1900", "Retained earn", thousandths_text(numbers.below(90000)), ""},
      {"2010", "Revenue", "", "T"},
      {"2001", "Sales", thousandths_text(numbers.below(400000)), ""},
      {"2002", "Services", "", ""},
      {"2003", "Old fees", "12.500", "D"},
      {"3010", "Costs", "", "T"},
      {"3001", "Rent", thousandths_text(numbers.below(300000)), ""},
      {"3002", "Wages", "", ""},
      {"3003", "Postage", thousandths_text(numbers.below(5000)), ""},
      {"3004", "Unused", "", ""},
  };
  // Expenses high for an odd seed: a loss; low for an even one: a profit.
  const int cost_scale = seed % 2 == 1 ? 4 : 1;
  struct Flow {
    const char* plus;
    const char* minus;
    int most;  // thousandths
  };
  const std::vector<Flow> flows = {
      {"101", "2001", 900000},
      {"110", "2002", 400000},
      {"3001", "101", 200000 * cost_scale},
      {"3002", "110", 250000 * cost_scale},
      {"3003", "101", 9000},
      {"101", "1001", 100000},
      {"1002", "110", 20000},
      {"101", "2003", 30000},
      {"101", "2010", 3000},
      {"3002", "1000", 15000},
      {"150", "101", 50000},
  };
  for (int cycle = 1; cycle <= 12; ++cycle) {
    const int count = 2 + numbers.below(5);
    for (int n = 0; n < count; ++n) {
      const Flow& flow = flows[static_cast<std::size_t>(
          numbers.below(static_cast<int>(flows.size())))];
      TransactionValues t;
      t.description =
          "Cycle " + std::to_string(cycle) + " item " + std::to_string(n + 1);
      t.cycle = " " + std::to_string(cycle);
      t.amount = thousandths_text(1 + numbers.below(flow.most));
      std::string month = std::to_string(cycle);
      month.insert(0, 2 - month.size(), '0');
      std::string day = std::to_string(1 + numbers.below(28));
      day.insert(0, 2 - day.size(), '0');
      t.date = month + "-" + day + "-2026";
      t.plus_account = flow.plus;
      t.minus_account = flow.minus;
      books.journal.push_back(t);
    }
  }
  // Budgets for most income and expense accounts, none for Services.
  books.budgets.assign(books.accounts.size(), {});
  for (std::size_t at = 0; at < books.accounts.size(); ++at) {
    const std::string& number = books.accounts[at].number;
    if (number < "2001" || number == "2002" || number == "2003" ||
        number == "3010" || number == "2010" || number.size() < 4) {
      continue;
    }
    for (int month = 0; month < 12; ++month) {
      books.budgets[at].push_back(thousandths_text(
          numbers.below(8) == 0 ? 0 : 1000 * (1 + numbers.below(400))));
    }
  }
  return books;
}

}  // namespace tallix::testing
