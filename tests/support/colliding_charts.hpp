#pragma once

// Charts whose accounts would meet in one export name if the names were
// made from their texts alone: numbers of one value written apart ("101",
// "0101", "1.01E2"), numbers that only differ in what a name drops ("-4001"
// and "4001" in beancount), names that differ only in blanks, ":" or ";",
// in what beancount drops, or that hold the record mark as typed ("X
// (record 4)", "Y R6"). Drawn from a fixed seed: the same charts every run.

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "support/figures_books.hpp"

namespace tallix::testing {

// The collisions met so far, each a chart of its own.
inline std::vector<FiguresBooks> known_colliding_charts() {
  const auto chart = [](std::vector<FigureAccount> accounts) {
    FiguresBooks books;
    books.accounts = std::move(accounts);
    return books;
  };
  return {
      // The second 101 at record 4 is named as the first one typed it.
      chart({{"101", "X (record 4)", "1.001", ""},
             {"2001", "Sales", "2.002", ""},
             {"3001", "Rent", "3.003", ""},
             {"101", "X", "4.004", ""}}),
      chart({{"4001", "SPARE", "1.001", ""}, {"-4001", "SPARE", "2.002", ""}}),
      chart({{"102", "Y", "1.001", ""},
             {"2001", "Z", "2.002", ""},
             {"3001", "Z", "3.003", ""},
             {"4001", "Z", "4.004", ""},
             {"5001", "Z", "5.005", ""},
             {"102", "Y R6", "6.006", ""}}),
      chart({{"102", "Y R6", "1.001", ""},
             {"2001", "Z", "2.002", ""},
             {"3001", "Z", "3.003", ""},
             {"4001", "Z", "4.004", ""},
             {"5001", "Z", "5.005", ""},
             {"102", "Y", "6.006", ""}}),
      chart({{"5E3", "Supplies", "1.001", ""},
             {"5000", "Supplies", "2.002", ""}}),
      chart({{"", "x", "1.001", ""}, {"", "Nx", "2.002", ""}}),
  };
}

// Charts drawn from families of texts that meet: each chart takes its
// numbers from one family and its names from two, so that nearly every
// account meets another; now and then a name holds the record mark of an
// account yet to come. Every account has a beginning balance of its own, so
// that two accounts counted as one show.
inline std::vector<FiguresBooks> generated_colliding_charts(int charts,
                                                            unsigned seed) {
  using Family = std::vector<std::string>;
  static const std::vector<Family> kNumbers = {
      {"101", "0101", "101.0", "1.01E2", "101"},
      {"4001", "-4001", "4001.", "+4001"},
      {"5E3", "5000", "5e3"},
      {"9E99", "-9E99", "9E99"},
      {"", "abc", "0", "00"}};
  static const std::vector<Family> kNames = {
      {"X", "X ", " X", "X\xff", "X (record", "X R"},
      {"X Y", "X  Y", "X\xffY", "X-Y", "X--Y", "X!Y"},
      {"X:Y", "X.Y", "X;Y", "X,Y", "X::Y"},
      {"x", "Nx", "N", "", ";", ":", "-"},
      {"Caf\x82", "Caf\x82!", "Caf\x82 ", "(record 2)", "R3", "-R5"}};
  std::mt19937 random(seed);
  const auto pick = [&](std::size_t size) {
    return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
  };
  std::vector<FiguresBooks> drawn;
  for (int c = 0; c < charts; ++c) {
    const Family& numbers = kNumbers[pick(kNumbers.size())];
    const Family& names = kNames[pick(kNames.size())];
    const Family& other_names = kNames[pick(kNames.size())];
    FiguresBooks books;
    const std::size_t size = 6 + pick(12);
    for (std::size_t record = 1; record <= size; ++record) {
      FigureAccount account;
      account.number = numbers[pick(numbers.size())];
      const Family& family = pick(2) == 0 ? names : other_names;
      account.name = family[pick(family.size())];
      if (pick(4) == 0) {
        const std::string later = std::to_string(1 + pick(size));
        account.name += pick(2) == 0 ? " (record " + later + ")" : " R" + later;
      }
      account.balance = std::to_string(record) + ".125";
      books.accounts.push_back(account);
    }
    drawn.push_back(std::move(books));
  }
  return drawn;
}

}  // namespace tallix::testing
