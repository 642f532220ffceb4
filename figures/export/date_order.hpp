#pragma once

#include <vector>

#include "figures/model/figures.hpp"

namespace tallix {

// The exportable transactions in the order a journal lists them: by date,
// equal dates in number order. The CSV files keep number order instead.
std::vector<const PostedTransaction*> exported_in_date_order(
    const Figures& figures);

}  // namespace tallix
