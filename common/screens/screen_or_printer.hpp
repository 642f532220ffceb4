#pragma once

#include <memory>

#include "common/devices/output_device.hpp"

namespace tallix {

struct ProgramContext;

// Where a listing goes, as answered to "To (S)creen or (P)rinter - ".
struct ListingOutput {
  // "scrn:" or "lpt1:", open for the listing; closing it ends the listing.
  std::unique_ptr<OutputDevice> device;
  // The key that chose it: 'S', 's', 'P' or 'p'.
  char key = 'S';

  bool to_screen() const { return key == 'S' || key == 's'; }
};

// Asks in the prompt box whether the listing goes to the screen or the
// printer. Any other key beeps and is waited out, the question standing as
// it was printed. For the printer the prompt box then shows "Printing List"
// while the listing is made.
ListingOutput ask_screen_or_printer(ProgramContext& context);

}  // namespace tallix
