/*
 * Runs an action in a forked child on a wrapped storage that numbers its writes, and can end the
 * child at a chosen one. Writes through the storage, its open files and its own logs pass through
 * one counter, so a number names the same point in each run of an action that writes in the same
 * order. The parent learns the outcome from the wait status, and a counting run also sends its
 * total back through a pipe.
 */
#include "support/crash_harness.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>

#include "support/forwarding_storage.hpp"

namespace tallix::testing {

namespace {

// Counts the writes made through it and kills the process at the one asked
// for; a kill point of 0 only counts. A write is a record written, a log's
// line, a file replaced whole, and a folder or a name made, changed or
// removed; everything else goes to the inner storage uncounted.
class KillingStorage final : public ForwardingStorage {
 public:
  KillingStorage(Storage& inner, int nth, KillPoint point)
      : ForwardingStorage(inner), nth_(nth), point_(point) {}

  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override {
    std::unique_ptr<StoredFile> file = inner().open(name, options);
    if (file == nullptr) return nullptr;
    // Opening is not counted, only writes made through the file. A null result is returned as it
    // is above, since the wrapper would dereference it on its first call.
    return std::make_unique<KillingFile>(std::move(file), *this);
  }
  // A log's line is one write: the import's log comes before its count.
  std::unique_ptr<AppendFile> open_own_log(const std::string& name) override {
    return std::make_unique<KillingAppendFile>(inner().open_own_log(name),
                                               *this);
  }
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override {
    around_write([&] { inner().replace(name, bytes); });
  }
  // Overridden apart from replace because the base class hands this call straight to the inner
  // storage, where it would go uncounted.
  void replace_owner_only(const std::string& name,
                          std::span<const std::uint8_t> bytes) override {
    around_write([&] { inner().replace_owner_only(name, bytes); });
  }
  void make_folder(const std::string& name) override {
    around_write([&] { inner().make_folder(name); });
  }
  void make_owner_only_folder(const std::string& name) override {
    around_write([&] { inner().make_owner_only_folder(name); });
  }
  void make_new_folder(const std::string& name) override {
    around_write([&] { inner().make_new_folder(name); });
  }
  void rename(const std::string& from, const std::string& to) override {
    around_write([&] { inner().rename(from, to); });
  }
  void remove(const std::string& name) override {
    around_write([&] { inner().remove(name); });
  }
  void make_read_only(const std::string& name) override {
    around_write([&] { inner().make_read_only(name); });
  }

  int writes() const { return writes_; }

  void around_write(const std::function<void()>& write) {
    // Counted before the write, so numbers start at 1 and an nth of 0 never matches. With nth 2,
    // kBeforeWrite leaves one write done and kAfterWrite two. A write that throws is still counted
    // but skips the kill after it.
    ++writes_;
    if (writes_ == nth_ && point_ == KillPoint::kBeforeWrite) ::raise(SIGKILL);
    write();
    if (writes_ == nth_ && point_ == KillPoint::kAfterWrite) ::raise(SIGKILL);
  }

 private:
  class KillingAppendFile final : public AppendFile {
   public:
    KillingAppendFile(std::unique_ptr<AppendFile> inner, KillingStorage& owner)
        : inner_(std::move(inner)), owner_(owner) {}
    void append(std::span<const std::uint8_t> bytes) override {
      owner_.around_write([&] { inner_->append(bytes); });
    }
    void sync() override { inner_->sync(); }

   private:
    std::unique_ptr<AppendFile> inner_;
    // The count lives in the storage and is shared by its files and logs, so the storage must
    // outlive them.
    KillingStorage& owner_;
  };

  class KillingFile final : public ForwardingFile {
   public:
    KillingFile(std::unique_ptr<StoredFile> inner, KillingStorage& owner)
        : ForwardingFile(std::move(inner)), owner_(owner) {}
    void write_at(std::uint64_t offset,
                  std::span<const std::uint8_t> bytes) override {
      owner_.around_write([&] { inner().write_at(offset, bytes); });
    }

   private:
    KillingStorage& owner_;
  };

  int nth_;
  KillPoint point_;
  int writes_ = 0;
};

// Runs the action in a child; the child reports through its exit status.
int in_child(const std::function<int()>& child) {
  // The child works on a copy of the parent's memory: what the action changes there is lost, and
  // only changes to real files remain for the parent to inspect.
  const pid_t pid = ::fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    int status = 3;
    try {
      status = child();
    } catch (...) {
      // An exception must not unwind into the parent's code copied by the fork. It becomes status
      // 2, and _exit then skips exit handlers and stdio buffers inherited from the parent.
      status = 2;
    }
    ::_exit(status);
  }
  int status = 0;
  // A signal can interrupt the wait, so it is tried again.
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return status;
}

}  // namespace

std::string kill_point_trace(int nth, KillPoint point) {
  return "write " + std::to_string(nth) +
         (point == KillPoint::kBeforeWrite ? " before" : " after");
}

CrashRun run_killed_at_write(Storage& storage, int nth, KillPoint point,
                             const std::function<void(Storage&)>& action) {
  const int status = in_child([&] {
    KillingStorage killing(storage, nth, point);
    action(killing);
    return 0;
  });
  // An action of three writes run with nth 4 finishes normally and gives {false, 0}. Death by
  // another signal gives an exit status of -1.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
    return CrashRun{true, 0};
  }
  return CrashRun{false, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

int count_writes(Storage& storage,
                 const std::function<void(Storage&)>& action) {
  int ends[2] = {-1, -1};
  if (::pipe(ends) != 0) std::abort();
  const int status = in_child([&] {
    KillingStorage counting(storage, 0, KillPoint::kBeforeWrite);
    action(counting);
    const int writes = counting.writes();
    if (::write(ends[1], &writes, sizeof writes) != sizeof writes) return 4;
    return 0;
  });
  ::close(ends[1]);
  // The parent has closed its write end, so a child that died before writing gives end of file
  // here, not an endless wait.
  int writes = -1;
  if (::read(ends[0], &writes, sizeof writes) != sizeof writes) writes = -1;
  ::close(ends[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? writes : -1;
}

}  // namespace tallix::testing
