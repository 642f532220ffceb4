#pragma once

#include <memory>

#include "devices/output_device.hpp"
#include "screens/program_context.hpp"

namespace tallix {

// Where a listing goes, as chosen at "To (S)creen or (P)rinter - ".
enum class ListingOutput { kScreen, kPrinter };

// Asks in the prompt box; a wrong key beeps and waits for another (the
// question is not written again). For the printer the prompt box then says
// "Printing List" while the listing is made.
ListingOutput ask_for_output(Console& console);

// The device of the choice: the screen itself, or the printer, whose bytes
// go out when it is closed.
std::unique_ptr<OutputDevice> open_output(ProgramContext& context,
                                          ListingOutput output);

}  // namespace tallix
