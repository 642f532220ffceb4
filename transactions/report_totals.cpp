#include "transactions/report_totals.hpp"

namespace tallix {

float add_to_total(float total, std::string_view amount) {
  return single_precision(static_cast<double>(total) +
                          double_numeric_value(amount));
}

}  // namespace tallix
