#pragma once

#include <functional>
#include <string>

#include "common/records/storage.hpp"

namespace tallix::testing {

enum class KillPoint { kBeforeWrite, kAfterWrite };

inline constexpr KillPoint kKillPoints[] = {KillPoint::kBeforeWrite,
                                            KillPoint::kAfterWrite};

// "write 2 before", "write 2 after": where a run was killed, for a trace.
std::string kill_point_trace(int nth, KillPoint point);

struct CrashRun {
  bool killed = false;  // the child died of SIGKILL at the write asked for
  int exit_status = 0;  // otherwise, how it ended (0: the action finished)
};

// Runs `action` in a child process on a storage that passes everything to
// `storage` and kills the child with SIGKILL just before or just after its
// nth write (a record written, or a whole file replaced). The parent then
// looks at what the files hold, as a user would after a crash.
CrashRun run_killed_at_write(Storage& storage, int nth, KillPoint point,
                             const std::function<void(Storage&)>& action);

// How many writes the action makes when nothing stops it. It runs in a
// child like the others and changes the files as they would: give it a
// fresh copy of the data.
int count_writes(Storage& storage, const std::function<void(Storage&)>& action);

}  // namespace tallix::testing
