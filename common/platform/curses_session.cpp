#include "common/platform/curses_session.hpp"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <stdexcept>

namespace tallix {

namespace {

// ncurses needs a UTF-8 character type to read and write the glyphs. Only
// LC_CTYPE is touched: number formatting stays in the "C" locale.
void use_utf8_locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

}  // namespace

struct CursesSession::Handle {
  SCREEN* screen = nullptr;
};

CursesSession::CursesSession() {
  use_utf8_locale();
  termios settings{};
  if (::tcgetattr(STDIN_FILENO, &settings) == 0) {
    shell_settings_ = settings;
  }
  SCREEN* const screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error("cannot use the terminal (TERM=" +
                             std::string(term == nullptr ? "" : term) + ")");
  }
  screen_ = std::make_unique<Handle>(Handle{screen});
  raw();  // Ctrl-C arrives as key 3, not as SIGINT
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);  // the waiting is done by poll()
  typeahead(-1);          // never leave a screen half drawn for pending keys
  // ncurses waits a full second after Esc unless told otherwise.
  if (std::getenv("ESCDELAY") == nullptr) {
    set_escdelay(25);
  }
  if (has_colors()) {
    start_color();
  }
}

CursesSession::~CursesSession() {
  leave();
  delscreen(screen_->screen);
  if (shell_settings_) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &*shell_settings_);
  }
}

void CursesSession::leave() {
  if (!left_) {
    endwin();
    left_ = true;
  }
}

std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    return {};
  }
  return value;
}

std::string without_delays(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "$<") {
      const std::size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace tallix
