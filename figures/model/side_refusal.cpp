#include "figures/model/side_refusal.hpp"

#include "figures/model/figures.hpp"

namespace tallix {

std::optional<std::string> side_refusal(const Figures& figures,
                                        const std::optional<ChartLine>& line,
                                        EntrySide side,
                                        std::string_view given) {
  if (!line) return describe(SideProblem::kNotOnFile, side, given);
  const ChartAccount& account = figures.account(*line);
  // An index entry whose record number is damaged has no account record
  // behind it to post to.
  if (account.record_number == 0) {
    return describe(SideProblem::kDamagedEntry, side, given,
                    account.index_position);
  }
  if (const std::optional<SideProblem> refused =
          refusal_of_flag(account.account.flag(), side)) {
    return describe(*refused, side, given);
  }
  return std::nullopt;
}

}  // namespace tallix
