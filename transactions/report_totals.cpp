/*
 * Adds an amount to a running total; the text form reads the number and passes it on.
 */
#include "transactions/report_totals.hpp"

namespace tallix {

float add_to_total(float total, std::string_view amount) {
  return add_to_total(total, double_numeric_value(amount));
}

float add_to_total(float total, double amount) {
  return single_precision(static_cast<double>(total) + amount);
}

}  // namespace tallix
