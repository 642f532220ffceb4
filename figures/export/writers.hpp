#pragma once

#include "figures/export/exports.hpp"

namespace tallix {

// Each format's writer; each writes the exportable transactions only and
// returns how many it wrote.
int write_journal_export(const Figures& figures, bool hledger,
                         const ExportOptions& options, TextSink& sink);
int write_beancount_export(const Figures& figures, const ExportOptions& options,
                           TextSink& sink);
int write_journal_csv(const Figures& figures, TextSink& sink);
int write_chart_csv(const Figures& figures, TextSink& sink);

}  // namespace tallix
