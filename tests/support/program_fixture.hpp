#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/console/clock.hpp"
#include "common/console/console.hpp"
#include "common/devices/printer.hpp"
#include "common/devices/screen_printout.hpp"
#include "common/files/posix_storage.hpp"
#include "common/screens/program_context.hpp"
#include "support/scripted_terminal.hpp"

namespace tallix::testing {

// A folder of its own under the system's temporary folder, removed again.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const {
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(Date date = Date{1986, 3, 7}) : date_(date) {}
  Date today() const override { return date_; }

 private:
  Date date_;
};

// Keeps every listing it is given, once it is ended, and the bytes of the
// one being printed.
class CapturingPrinter final : public Printer {
 public:
  void send(std::span<const std::uint8_t> bytes) override {
    printing.insert(printing.end(), bytes.begin(), bytes.end());
    ++sends;
  }
  void end_listing() override {
    listings.push_back(std::move(printing));
    printing.clear();
  }
  std::vector<std::vector<std::uint8_t>> listings;
  std::vector<std::uint8_t> printing;
  int sends = 0;
};

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path,
                const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> bytes_of(std::string_view text);

// Everything a program run needs, with a scripted keyboard and a data folder
// of its own.
struct ProgramFixture {
  ProgramFixture() { console.print_screen_to(screen_copy); }

  TempFolder folder;
  ScriptedTerminal terminal;
  FixedClock clock;
  Console console{terminal, clock};
  PosixStorage storage{folder.path().string()};
  CapturingPrinter printer;
  PrinterScreenCopy screen_copy{printer};
  ProgramContext context{console, storage, printer};

  const Screen& screen() const { return console.screen(); }
  // Row text (glyphs as UTF-8), trailing blanks dropped.
  std::string row(int row) const;
};

}  // namespace tallix::testing
