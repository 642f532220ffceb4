#include "figures/export/date_order.hpp"

#include <algorithm>

namespace tallix {

std::vector<const PostedTransaction*> exported_in_date_order(
    const Figures& figures) {
  std::vector<const PostedTransaction*> listed;
  listed.reserve(figures.transactions().size());
  for (const PostedTransaction& transaction : figures.transactions()) {
    if (transaction.exportable()) listed.push_back(&transaction);
  }
  // The journal is in number order already: a stable sort keeps it so
  // within a date.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const PostedTransaction* a, const PostedTransaction* b) {
                     return *a->date < *b->date;
                   });
  return listed;
}

}  // namespace tallix
