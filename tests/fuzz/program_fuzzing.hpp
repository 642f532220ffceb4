#pragma once

// Runs a whole program on the scripted console over arbitrary data files and
// arbitrary keys. The only ways out are the ones a user can meet: the
// program ends (with or without a hand-over), stops with an error stop of
// the table, stops for Ctrl-Break, or asks for a key after the last one.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/machine/error_stop.hpp"
#include "support/memory_storage.hpp"
#include "support/program_run.hpp"
#include "support/scripted_terminal.hpp"

namespace tallix::testing {

// The data files a program may meet, each given arbitrary contents (or left
// missing), and the keys typed: a byte of 0 followed by a scan code is a key
// without a character code, any other byte one character.
inline void run_fuzzed_program(const std::uint8_t* data, std::size_t size,
                               const std::vector<std::string>& file_names,
                               const ProgramRun& run) {
  FuzzedDataProvider input(data, size);
  MemoryStorage storage;
  for (const std::string& name : file_names) {
    if (input.ConsumeBool()) {
      storage.put(name, input.ConsumeBytes<std::uint8_t>(
                            input.ConsumeIntegralInRange(0, 2000)));
    }
  }
  if (input.ConsumeBool()) storage.add_folder("B");
  ScriptedTerminal terminal;
  const std::vector<std::uint8_t> keys =
      input.ConsumeRemainingBytes<std::uint8_t>();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == 0 && i + 1 < keys.size()) {
      terminal.press(KeyResult(static_cast<key::Scan>(keys[++i])));
    } else {
      terminal.press(KeyResult(static_cast<char>(keys[i])));
    }
  }
  try {
    run_program(storage, terminal, run);
  } catch (const ScriptEnded&) {
  } catch (const ErrorStop&) {
  } catch (const BreakStop&) {
  }
}

}  // namespace tallix::testing
