/*
 * Picks out the accounts that reconciliation has touched, then lists the unreconciled sides of
 * each asset or liability among them for the next year. Sides carried in earlier are copied from
 * their item; the rest are built from the figures.
 */
#include "figures/model/brought_forward.hpp"

#include <set>
#include <string>

#include "common/records/field_text.hpp"
#include "figures/model/figures.hpp"
#include "figures/model/reconciliation.hpp"

namespace tallix {

std::vector<BroughtForward> items_to_bring_forward(
    const Figures& figures, const ReconciliationOnFile& file, int year) {
  std::set<std::string> reconciled;
  for (const BankStatement& statement : file.statements) {
    reconciled.insert(statement.account);
  }
  for (const BroughtForward& item : file.items) reconciled.insert(item.account);
  for (const ReconcileMark& mark : file.marks) {
    // Marks that spell one account's number differently all give the chart's own number here, so
    // the set holds it once; twice would list its sides twice.
    if (const std::optional<ChartLine> line = figures.look_up(mark.account)) {
      reconciled.insert(
          std::string(trimmed_field(figures.chart()[*line].index_number)));
    }
  }
  std::vector<BroughtForward> items;
  for (const std::string& number : reconciled) {
    const std::optional<ChartLine> line = figures.look_up(number);
    if (!line) continue;
    const AccountKind kind = figures.chart()[*line].kind;
    if (kind != AccountKind::kAsset && kind != AccountKind::kLiability) {
      continue;
    }
    const AccountReconciliation account =
        account_reconciliation(figures, *line, file);
    for (const ReconcileSide& side : account.sides) {
      if (side.status == MarkStatus::kReconciled) continue;
      if (side.brought_forward()) {
        // `side.item` counts from 1, so item 1 is element 0. The copy keeps the year and number it
        // came with, not `year`; only its mark and statement are set anew.
        BroughtForward again =
            account.items[static_cast<std::size_t>(side.item - 1)];
        again.status = side.status;
        again.statement = 0;
        items.push_back(std::move(again));
        continue;
      }
      items.push_back(BroughtForward{account.account, side.date_text,
                                     side.description,
                                     side.amount.text(figures.places()), year,
                                     side.transaction, side.status, 0});
    }
  }
  return items;
}

}  // namespace tallix
