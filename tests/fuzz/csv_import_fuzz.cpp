// Any rules file and any CSV, planned against small books: the import reads
// them or refuses them, and what it would store always fits the journal's
// fields (a date of ten characters, an amount of at most nine, a
// description of at most twenty) and names accounts the chart holds.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "figures/model/figures.hpp"
#include "import/csv_rules.hpp"
#include "import/import_lines.hpp"
#include "import/import_plan.hpp"
#include "support/import_books.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace tallix;
  // The rules up to the first zero byte, the CSV after it.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  if (split == std::string_view::npos) return 0;
  const std::string_view rules_text = input.substr(0, split);
  const std::string_view csv = input.substr(split + 1);

  const RulesRead rules =
      read_csv_rules(rules_text, "bank.rules",
                     [](const std::string&) -> std::optional<std::string> {
                       return "account2 3020\n";
                     });
  if (!rules.rules) {
    if (!rules.fault || rules.fault->line < 1) std::abort();
    return 0;
  }
  testing::MemoryStorage storage;
  testing::import_chart().put_into(storage);
  LoadResult loaded = load_books(storage);
  if (!loaded.books) std::abort();
  const Figures figures(std::move(*loaded.books));
  for (const std::optional<Cycle> cycle :
       {std::optional<Cycle>(), Cycle::of(7)}) {
    ImportOptions options;
    options.cycle = cycle;
    options.year = 2026;  // the rows of other years are faults
    const ImportPlan plan = plan_import(figures, *rules.rules, csv, options);
    if (plan.to_store.size() != plan.sides.size()) std::abort();
    for (std::size_t i = 0; i < plan.to_store.size(); ++i) {
      const Transaction& t = plan.to_store[i];
      if (t.date.size() != 10 || t.amount.empty() || t.amount.size() > 9 ||
          t.description.size() > 20 || t.plus_account.size() > 4 ||
          t.minus_account.size() > 4 ||
          plan.sides[i].plus_line == plan.sides[i].minus_line) {
        std::abort();
      }
      const std::string line = report_line_a(static_cast<int>(i) + 1, t);
      if (line.size() < 72) std::abort();
    }
  }
  return 0;
}
