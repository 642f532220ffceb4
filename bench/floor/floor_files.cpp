/*
 * Gives the floor programs their file access, record fields and printer text. Whole files are read
 * into memory, fields are cut out of those bytes, and output is collected in memory before it is
 * written and synced. Failures travel as exceptions up to the runner, which turns them into a line
 * on stderr and an exit status.
 */
#include "floor/floor_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"

namespace tallix::bench {

namespace {

[[noreturn]] void fail(const std::string& name) {
  throw std::system_error(errno, std::generic_category(), name);
}

// Opens, retrying an interrupted call.
int open_file(const char* name, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::open(name, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail(name);
  return fd;
}

// On failure the descriptor is closed before the throw, so callers must not close it again.
void write_all(int fd, std::string_view bytes, const char* name) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      fail(name);
    }
    // A write may take only part of the bytes; the loop goes on from there.
    done += static_cast<std::size_t>(put);
  }
}

void sync_and_close(int fd, const char* name) {
  // EINVAL and EROFS mean the target cannot be synced at all, which does not count as a failure.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    ::close(fd);
    fail(name);
  }
  ::close(fd);
}

}  // namespace

std::string read_whole(const char* name) {
  const int fd = open_file(name, O_RDONLY);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    ::close(fd);
    fail(name);
  }
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      fail(name);
    }
    if (got == 0) break;  // the file shrank since fstat
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  // Cuts off the zero bytes that were never filled when the read ended early.
  bytes.resize(done);
  return bytes;
}

Records::Records(std::string bytes, std::size_t record_length,
                 std::size_t covered)
    : bytes_(std::move(bytes)), length_(record_length) {
  if (bytes_.size() < covered * length_) bytes_.resize(covered * length_, '\0');
}

std::string_view Records::field(int n, std::size_t offset, std::size_t width) {
  // With 10-byte records, record 3 at offset 5 starts at byte 25. If only 28 bytes exist, a 5-wide
  // field gets 3 stored bytes and 2 zeros.
  const std::size_t start = static_cast<std::size_t>(n - 1) * length_ + offset;
  if (start + width <= bytes_.size()) {
    return std::string_view(bytes_).substr(start, width);
  }
  beyond_end_.assign(width, '\0');
  if (start < bytes_.size()) {
    std::copy(bytes_.begin() + static_cast<std::ptrdiff_t>(start), bytes_.end(),
              beyond_end_.begin());
  }
  return beyond_end_;
}

MasterFields read_master() {
  Records master(read_whole("TLACTPW.DAT"), 69, 1);
  MasterFields fields;
  fields.account_count = numeric_value(master.field(1, 0, 5));
  fields.transaction_count = numeric_value(master.field(1, 20, 5));
  fields.company_name = master.field(1, 35, 32);
  fields.data_drive = master.field(1, 67, 2);
  // A file shorter than 69 bytes has a zero byte here, not a blank, so it is refused too.
  if (fields.data_drive != "  ") {
    throw std::runtime_error(
        "the floors read books kept in the current folder only (data drive "
        "of two blanks)");
  }
  return fields;
}

int index_length(float account_count) {
  // Written as a negation so that NaN also gives 0.
  if (!(account_count >= 1.0F)) return 0;
  // Capped before the cast, since converting a float too large for int is undefined: 12.7 gives
  // 12, 40000 gives 32768.
  return static_cast<int>(std::floor(std::fmin(account_count, 32768.0F)));
}

// Only what follows the last CR of the text counts towards the column.
void PrinterText::take(std::string_view text) {
  bytes_.append(text);
  const std::size_t last_return = text.rfind('\r');
  std::size_t from = 0;
  if (last_return != std::string_view::npos) {
    printed_since_return_ = 0;
    from = last_return + 1;
  }
  int printed = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    // The unsigned cast keeps codes above 127 countable. A form feed is below 32, so "\fChart"
    // moves the column by 5.
    printed += static_cast<unsigned char>(text[i]) >= 32 ? 1 : 0;
  }
  printed_since_return_ += printed;
}

void PrinterText::print(std::string_view text, bool then_new_line) {
  // Past the last column the room wraps round to a huge count, as it does
  // for the printer device: no new line then.
  const auto room = static_cast<std::size_t>(80 + 1 - column());
  // At column 75 the room is 6, so 7 characters go to a new line. At column 1 a new line would
  // gain nothing, so longer text is printed as it is.
  if (text.size() > room && column() != 1) new_line();
  take(text);
  if (then_new_line) new_line();
}

void PrinterText::tab_to_column(int wanted) {
  if (column() > wanted) new_line();
  // Not an else: after the new line above, the blanks are still needed. From column 50 to 45, that
  // is a new line and 44 blanks.
  if (column() < wanted) {
    const int blanks = wanted - column();
    bytes_.append(static_cast<std::size_t>(blanks), ' ');
    printed_since_return_ += blanks;
  }
}

void append_and_sync(const char* name, std::string_view bytes) {
  // O_APPEND keeps what earlier listings left in the file.
  const int fd = open_file(name, O_WRONLY | O_CREAT | O_APPEND, 0644);
  write_all(fd, bytes, name);
  sync_and_close(fd, name);
}

void replace_and_sync(const char* name, std::string_view bytes) {
  const std::string temporary = std::string(name) + ".new";
  const int fd =
      open_file(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  write_all(fd, bytes, temporary.c_str());
  // The new bytes must be synced before the rename, so that the name never stands for a
  // half-written file.
  sync_and_close(fd, temporary.c_str());
  if (::rename(temporary.c_str(), name) != 0) fail(name);
  // The rename is recorded in the folder, so the folder is synced as well; this fits only names in
  // the current folder.
  const int folder = open_file(".", O_RDONLY | O_DIRECTORY);
  ::fsync(folder);
  ::close(folder);
}

int run_floor(const char* floor_name, void (*body)()) {
  try {
    body();
  } catch (const ErrorStop& stop) {
    std::fprintf(stderr, "%s: %s%s%s\n", floor_name, stop.message().c_str(),
                 stop.detail().empty() ? "" : ": ", stop.detail().c_str());
    return 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", floor_name, failure.what());
    return 1;
  }
  return 0;
}

}  // namespace tallix::bench
