/*
 * Wraps a program's run so that it works on an audited layer over the storage: each call builds
 * that layer afresh, then hands the run a context with the caller's own console and printer but
 * the layer in place of the storage.
 */
#include "book_screens/audited_program.hpp"

#include <string>
#include <utility>

#include "books/audited_storage.hpp"
#include "common/console/console.hpp"
#include "common/files/sha256.hpp"

namespace tallix {

ProgramRun with_audit_log(const char* program, ProgramRun run) {
  // Only the pointer `program` is captured, not its text, so the text must outlive the returned
  // function.
  return [program, run = std::move(run)](ProgramContext& context) {
    const Clock& clock = context.console.clock();
    AuditedStorage storage(
        context.storage,
        AuditWriter{program, context.storage.user_name(),
                    [&clock] { return clock.utc_time(); },
                    [](std::span<const std::uint8_t> bytes) {
                      return sha256_hex(bytes);
                    },
                    [] { return std::make_unique<HashInPartsOf<Sha256>>(); }});
    ProgramContext audited{context.console, storage, context.printer};
    return run(audited);
  };
}

}  // namespace tallix
