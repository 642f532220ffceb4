#include "tallix-books/output_file.hpp"

#include <span>

#include "books/book_file_names.hpp"
#include "common/machine/error_stop.hpp"
#include "figures/export/export_folder.hpp"

namespace tallix {

namespace {

// The folder and the name of an output path.
struct OutputPlace {
  std::string folder;
  std::string name;
};

// The files of a closed year are kept as they were closed: a folder
// YEAR-... anywhere on the way to the output.
bool inside_a_closed_year(std::string_view folder) {
  std::size_t start = 0;
  while (start < folder.size()) {
    std::size_t slash = folder.find('/', start);
    if (slash == std::string_view::npos) slash = folder.size();
    if (upper_case(folder.substr(start, slash - start))
            .starts_with(kClosedYearPrefix)) {
      return true;
    }
    start = slash + 1;
  }
  return false;
}

// The books' files as the folder of the books names them, with the others
// that live beside them.
std::vector<std::string> files_of_the_books(const Figures& figures) {
  std::vector<std::string> names;
  for (const BookFile* file : figures.books().files.all()) {
    names.push_back(file->name);
  }
  for (const char* other : kBesideTheBooks) {
    names.emplace_back(other);
  }
  return names;
}

OutputPlace output_place(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return OutputPlace{".", path};
  return OutputPlace{slash == 0 ? "/" : path.substr(0, slash),
                     path.substr(slash + 1)};
}

// What went wrong with an output file, in the system's own words.
std::string output_failure(const std::string& path, const ErrorStop& stop) {
  if (const auto* failure = dynamic_cast<const FileFailure*>(&stop)) {
    if (stop.kind() == StopKind::kDiskFull) {
      return "cannot write " + path + ": disk full (" + failure->words() + ")";
    }
    return (failure->creating() ? "cannot create " : "cannot write ") + path +
           ": " + failure->words();
  }
  return path + ": " + stop.message() +
         (stop.detail().empty() ? "" : " (" + stop.detail() + ")");
}

// Text put into a file in writes of 64 KiB. What is left goes at finish():
// never when it ends, since a write that fails there could not be told.
class FileText final : public TextSink {
 public:
  explicit FileText(const Storage::PutBytes& put) : put_(put) {}

  void write(std::string_view text) override {
    // A piece as large as a write of its own goes on at once, uncopied.
    if (buffer_.empty() && text.size() >= BufferedSink::kChunk) {
      put(text);
      return;
    }
    buffer_ += text;
    if (buffer_.size() >= BufferedSink::kChunk) finish();
  }
  void finish() {
    if (buffer_.empty()) return;
    put(buffer_);
    buffer_.clear();
  }

 private:
  void put(std::string_view text) {
    put_(std::span(reinterpret_cast<const std::uint8_t*>(text.data()),
                   text.size()));
  }
  const Storage::PutBytes& put_;
  std::string buffer_;
};

}  // namespace

std::unique_ptr<Storage> typed_folder(BooksCommandWorld& world,
                                      const std::string& folder) {
  return world.typed ? world.typed(folder) : world.folder(folder);
}

// Why an output may not go where -o says; empty when it may.
std::string refused_output(const std::string& path, const Figures& figures,
                           Storage& books, BooksCommandWorld& world) {
  const OutputPlace place = output_place(path);
  if (names_a_file_of_the_books(place.name)) {
    return "that is the name of a file of the books";
  }
  if (inside_a_closed_year(place.folder)) {
    return "that is inside the folder of a closed year";
  }
  // Into a folder EXPORT, as the reports program exports: only a folder of
  // the user's own, and there only a file of the user's (never a FIFO or a
  // device that another user put in its place).
  if (const OutputPlace folder = output_place(place.folder);
      upper_case(folder.name) == kExportFolder) {
    const std::string why = export_folder_refusal(
        *typed_folder(world, folder.folder), folder.name, {place.name});
    if (!why.empty()) return why;
  }
  const std::optional<FileIdentity> output =
      typed_folder(world, place.folder)->identity(place.name);
  if (!output) return {};
  for (const std::string& name : files_of_the_books(figures)) {
    if (books.identity(name) == output) {
      return "that is " + name + " of the books under another name";
    }
  }
  return {};
}

BooksExit write_output_file(const std::string& path, const std::string& text,
                            BooksCommandWorld& world) {
  return write_output_file(
      path, [&text](TextSink& sink) { sink.write(text); }, world);
}

BooksExit write_output_file(const std::string& path,
                            const std::function<void(TextSink&)>& write,
                            BooksCommandWorld& world) {
  const OutputPlace place = output_place(path);
  if (place.name.empty()) {
    world.err.write("tallix-books: -o " + path +
                    ": names a folder, not a file\n");
    return BooksExit::kUsage;
  }
  try {
    const std::unique_ptr<Storage> storage = typed_folder(world, place.folder);
    storage->replace_as_made(place.name,
                             [&write](const Storage::PutBytes& put) {
                               FileText text(put);
                               write(text);
                               text.finish();
                             });
  } catch (const ErrorStop& stop) {
    world.err.write("tallix-books: " + output_failure(path, stop) + "\n");
    return BooksExit::kOutputFailed;
  }
  return BooksExit::kDone;
}

}  // namespace tallix
