#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "books/entry_rules.hpp"
#include "figures/model/chart.hpp"

namespace tallix {

class Figures;

// Why a writer that stores transactions without the form (the auto-journal
// posting, the bank import) refuses a side whose account, `given` as the
// writer names it, the chart's look-up found as `line`: the entry rules'
// sentence ("plus account "999" is not on file", "... is reached through
// damaged index entry 7", "... is deleted", "... is a title account"), or
// none when the side is taken. A blank side is the writer's to tell first.
std::optional<std::string> side_refusal(const Figures& figures,
                                        const std::optional<ChartLine>& line,
                                        EntrySide side, std::string_view given);

}  // namespace tallix
