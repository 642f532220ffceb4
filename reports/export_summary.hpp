#pragma once

#include <vector>

#include "figures/export/exports.hpp"

namespace tallix {

class Console;
class Figures;

// One file of the export folder and how many transactions it holds.
struct ExportedFile {
  ExportFormat format = ExportFormat::kHledger;
  int transactions = 0;
};

// The screen after an export: the files written and what each holds, how
// many transactions were left out and why (the first few; the check of the
// books lists them all), then " Hit any key to return to the Menu -".
void show_export_summary(Console& console, const Figures& figures,
                         const std::vector<ExportedFile>& files,
                         const std::vector<LeftOut>& left_out);

}  // namespace tallix
