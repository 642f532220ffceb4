/*
 * Reads, checks and extends the import log through Storage, which does the file work, while
 * refused_own_file words the refusal.
 */
#include "tallix-books/import_log_file.hpp"

#include <span>

#include "common/records/storage.hpp"
#include "import/import_log.hpp"

namespace tallix {

namespace {

// A log larger than this is not one of imports.
constexpr std::size_t kMostLogBytes = 256U * 1024U * 1024U;

}  // namespace

std::string import_log_refusal(const Storage& storage) {
  const std::optional<Standing> standing = storage.standing(kImportLogName);
  if (!standing) return {};
  return refused_own_file(kImportLogName, *standing);
}

std::optional<std::string> read_import_log(Storage& storage) {
  const std::unique_ptr<WholeFile> log =
      storage.read_whole(kImportLogName, kMostLogBytes);
  if (!log) return std::nullopt;
  // Copied out, since the bytes belong to the WholeFile, which goes when this returns.
  return std::string(reinterpret_cast<const char*>(log->bytes().data()),
                     log->bytes().size());
}

void append_to_import_log(Storage& storage, const std::string& line) {
  const std::unique_ptr<AppendFile> log = storage.open_own_log(kImportLogName);
  log->append(std::span(reinterpret_cast<const std::uint8_t*>(line.data()),
                        line.size()));
  // The append alone may still sit in the system's cache; callers count on the line being on disk.
  log->sync();
}

}  // namespace tallix
