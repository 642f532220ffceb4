#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "figures/text_sink.hpp"

namespace tallix {

// One field by RFC 4180: quoted when it holds a comma, a quote, a line end
// or a blank at either end, quotes doubled.
std::string csv_field(std::string_view text);

// One row of fields, each as csv_field writes it, ended by CR LF.
void csv_row(TextSink& sink, const std::vector<std::string>& fields);

}  // namespace tallix
