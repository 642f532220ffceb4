#include "reports/check_the_books.hpp"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "books/audit_trail.hpp"
#include "common/console/console.hpp"
#include "common/files/sha256.hpp"
#include "common/screens/screen_or_printer.hpp"
#include "figures/checks/check_lines.hpp"
#include "figures/model/figures.hpp"
#include "reports/paged_listing.hpp"
#include "reports/wrapped_lines.hpp"

namespace tallix {

namespace {

// Within 79 columns, so that a line takes one row of the screen.
constexpr int kWidth = 79;

std::vector<std::string> heading(const Figures& figures,
                                 const std::string& today) {
  return {"Check of the Books - " + figures.books().master.company_name +
              " Date: " + today,
          std::string(70, '-')};
}

std::string sha256_of_bytes(std::span<const std::uint8_t> bytes) {
  return sha256_hex(bytes);
}

}  // namespace

void check_the_books(ProgramContext& context, const Figures& figures) {
  ListingOutput output = ask_screen_or_printer(context);
  const CheckLines check =
      check_lines(context.storage, figures,
                  verify_audit_log(context.storage, sha256_of_bytes));
  // A line too long for one row goes on, indented, on the same page.
  LineGroups body;
  for (const std::string& line : check.lines) {
    body.push_back(wrapped_lines(line, kWidth));
  }
  // Notes alone (a save that did not happen) are no problem.
  if (!check.problems) {
    body.push_back({"No problems found"});
  }
  print_listing(context.console, std::move(output),
                heading(figures, context.console.today()), body);
}

}  // namespace tallix
