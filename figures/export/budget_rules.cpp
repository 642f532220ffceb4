#include <string>

#include "figures/export/writers.hpp"
#include "figures/model/field_values.hpp"
#include "figures/statements/budget_report.hpp"

namespace tallix {

namespace {

// An amount in the journal's commodity, as the journal writes it: the sign
// before a "$", or the code behind the figure.
std::string money_in(const Amount& amount, int places,
                     const std::string& commodity) {
  std::string figure = amount.text(places);
  if (commodity != "$") return figure + " " + commodity;
  if (figure.front() == '-') return "-$" + figure.substr(1);
  return "$" + figure;
}

std::string two_digits(int n) {
  std::string text = std::to_string(n);
  if (text.size() < 2) text.insert(0, 1, '0');
  return text;
}

}  // namespace

void write_budget_rules(const Figures& figures,
                        const std::vector<std::string>& names,
                        const std::string& commodity, int year,
                        TextSink& sink) {
  // The places of the budget report, so that no budget figure is rounded.
  const int places = budget_report(figures, 12).places;
  for (int month = 1; month <= kMonths; ++month) {
    std::string rule;
    for (std::size_t line = 0; line < names.size(); ++line) {
      const ChartAccount& account = figures.accounts()[line];
      const bool income = account.kind == AccountKind::kIncome;
      if (account.record_number == 0 ||
          (!income && account.kind != AccountKind::kExpense)) {
        continue;
      }
      const Amount budget = counted_amount(
          budget_field(figures, account, month), figures.places());
      if (budget.is_zero()) continue;
      rule += "    ";
      rule += names[line];
      rule += "  ";
      rule += money_in(income ? -budget : budget, places, commodity);
      rule += '\n';
    }
    if (rule.empty()) continue;
    sink.write("\n~ " + std::to_string(year) + "-" + two_digits(month) + "\n");
    sink.write(rule);
    sink.write("    " + std::string(kBudgetEquityName) + "\n");
  }
}

}  // namespace tallix
