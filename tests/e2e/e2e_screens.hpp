#pragma once

// What the programs' panes show that more than one end-to-end test expects.

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>

#include "e2e/tmux_session.hpp"
#include "support/menu_screens.hpp"

namespace tallix::testing {

inline PaneText main_menu(std::string_view company_name) {
  return PaneText(menu_rows(kMainMenu, company_name));
}

inline PaneText account_menu(std::string_view company_name) {
  return PaneText(menu_rows(kAccountMenu, company_name));
}

inline PaneText transactions_menu(std::string_view company_name) {
  return PaneText(menu_rows(kTransactionsMenu, company_name));
}

inline PaneText periods_menu(std::string_view company_name) {
  return PaneText(menu_rows(kPeriodsMenu, company_name));
}

// Today as the listings date them: mm-dd-yyyy.
inline std::string today() {
  const std::time_t now =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[11] = {};
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

}  // namespace tallix::testing
