#include "support/crash_harness.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>

namespace tallix::testing {

namespace {

// Counts the writes made through it and kills the process at the one asked
// for; a kill point of 0 only counts.
class KillingStorage final : public Storage {
 public:
  KillingStorage(Storage& inner, int nth, KillPoint point)
      : inner_(inner), nth_(nth), point_(point) {}

  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override {
    std::unique_ptr<StoredFile> file = inner_.open(name, options);
    if (file == nullptr) return nullptr;
    return std::make_unique<KillingFile>(std::move(file), *this);
  }
  std::unique_ptr<AppendFile> open_to_append(const std::string& name) override {
    return inner_.open_to_append(name);
  }
  // A log's line is one write: the import's log comes before its count.
  std::unique_ptr<AppendFile> open_own_log(const std::string& name) override {
    return std::make_unique<KillingAppendFile>(inner_.open_own_log(name),
                                               *this);
  }
  std::optional<Standing> standing(const std::string& name) const override {
    return inner_.standing(name);
  }
  std::vector<std::string> names_in(const std::string& folder) const override {
    return inner_.names_in(folder);
  }
  std::unique_ptr<WholeFile> read_whole(const std::string& name,
                                        std::size_t most) override {
    return inner_.read_whole(name, most);
  }
  std::optional<FileSharing> sharing(const std::string& name) const override {
    return inner_.sharing(name);
  }
  bool folder_exists(const std::string& name) const override {
    return inner_.folder_exists(name);
  }
  bool exists(const std::string& name) const override {
    return inner_.exists(name);
  }
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override {
    around_write([&] { inner_.replace(name, bytes); });
  }
  void make_folder(const std::string& name) override {
    around_write([&] { inner_.make_folder(name); });
  }
  void rename(const std::string& from, const std::string& to) override {
    around_write([&] { inner_.rename(from, to); });
  }
  void remove(const std::string& name) override {
    around_write([&] { inner_.remove(name); });
  }
  void make_read_only(const std::string& name) override {
    around_write([&] { inner_.make_read_only(name); });
  }
  void replace_owner_only(const std::string& name,
                          std::span<const std::uint8_t> bytes) override {
    around_write([&] { inner_.replace_owner_only(name, bytes); });
  }
  void make_new_folder(const std::string& name) override {
    around_write([&] { inner_.make_new_folder(name); });
  }
  std::unique_ptr<WholeFile> read_small_file(const std::string& name,
                                             std::size_t most) override {
    return inner_.read_small_file(name, most);
  }
  std::optional<FileKind> kind_of(const std::string& name) const override {
    return inner_.kind_of(name);
  }
  std::optional<FileIdentity> identity(const std::string& name) const override {
    return inner_.identity(name);
  }
  std::vector<std::string> files_in(const std::string& folder) const override {
    return inner_.files_in(folder);
  }

  int writes() const { return writes_; }

  void around_write(const std::function<void()>& write) {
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
    KillingStorage& owner_;
  };

  class KillingFile final : public StoredFile {
   public:
    KillingFile(std::unique_ptr<StoredFile> inner, KillingStorage& owner)
        : inner_(std::move(inner)), owner_(owner) {}
    std::size_t read_at(std::uint64_t offset,
                        std::span<std::uint8_t> out) override {
      return inner_->read_at(offset, out);
    }
    void write_at(std::uint64_t offset,
                  std::span<const std::uint8_t> bytes) override {
      owner_.around_write([&] { inner_->write_at(offset, bytes); });
    }
    void sync() override { inner_->sync(); }
    void hold(std::uint64_t offset, std::uint64_t length,
              Holding use) override {
      inner_->hold(offset, length, use);
    }
    void release(std::uint64_t offset, std::uint64_t length) override {
      inner_->release(offset, length);
    }

   private:
    std::unique_ptr<StoredFile> inner_;
    KillingStorage& owner_;
  };

  Storage& inner_;
  int nth_;
  KillPoint point_;
  int writes_ = 0;
};

// Runs the action in a child; the child reports through its exit status.
int in_child(const std::function<int()>& child) {
  const pid_t pid = ::fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    int status = 3;
    try {
      status = child();
    } catch (...) {
      status = 2;
    }
    ::_exit(status);
  }
  int status = 0;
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
  int writes = -1;
  if (::read(ends[0], &writes, sizeof writes) != sizeof writes) writes = -1;
  ::close(ends[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? writes : -1;
}

}  // namespace tallix::testing
