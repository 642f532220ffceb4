// Runs one of the programs on the files of the current folder with its keys
// from the command line and no terminal, the printer being LPT1.PRN:
//   tallix-headless transactions $'BENCH4PX'
//   tallix-headless reports $'BENCH1\rPX'
//   tallix-headless periods $'BENCH1YX'
// A writer's name with "-audited" after it runs it on the storage of the
// audit log, as its own main does:
//   tallix-headless periods-audited $'BENCH4\r1500\rYX'
// Ends with status 0 when the program ends (a hand-over is not carried
// out), 1 on an error stop, 3 when the keys run out first.
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "accounts/account_program.hpp"
#include "book_screens/audited_program.hpp"
#include "common/console/console.hpp"
#include "common/devices/file_printer.hpp"
#include "common/files/posix_storage.hpp"
#include "common/files/system_clock.hpp"
#include "common/machine/error_stop.hpp"
#include "headless/null_terminal.hpp"
#include "periods/periods_program.hpp"
#include "reports/reports_program.hpp"
#include "setup/setup_program.hpp"
#include "tallix/main_menu.hpp"
#include "transactions/transactions_program.hpp"

int main(int argc, char** argv) {
  using Run = std::function<tallix::RunResult(tallix::ProgramContext&)>;
  const std::map<std::string, Run> programs = {
      {"setup", tallix::run_setup},
      {"tallix", tallix::run_main_menu},
      {"accounts", tallix::run_accounts},
      {"transactions", tallix::run_transactions},
      {"reports", tallix::run_reports},
      {"periods", tallix::run_periods},
      {"setup-audited", tallix::with_audit_log("setup", tallix::run_setup)},
      {"accounts-audited",
       tallix::with_audit_log("accounts", tallix::run_accounts)},
      {"transactions-audited",
       tallix::with_audit_log("transactions", tallix::run_transactions)},
      {"periods-audited",
       tallix::with_audit_log("periods", tallix::run_periods)},
  };
  const auto program = argc == 3 ? programs.find(argv[1]) : programs.end();
  if (program == programs.end()) {
    std::fprintf(stderr,
                 "usage: tallix-headless "
                 "setup|tallix|accounts|transactions|reports|periods[-audited] "
                 "KEYS\n");
    return 2;
  }
  tallix::PosixStorage storage;
  tallix::SystemClock clock;
  tallix::FilePrinter printer(storage);
  tallix::bench::NullTerminal terminal(argv[2]);
  tallix::Console console(terminal, clock);
  tallix::ProgramContext context{console, storage, printer};
  try {
    program->second(context);
  } catch (const tallix::ErrorStop& stop) {
    std::fprintf(stderr, "%s: %s\n", argv[1], stop.message().c_str());
    return 1;
  } catch (const tallix::bench::KeysRanOut&) {
    std::fprintf(stderr, "%s: the keys ran out\n", argv[1]);
    return 3;
  }
  return 0;
}
