/*
 * Writes the books in every export format into the export folder, then shows a summary. The folder
 * is checked before anything is written, the posting statuses are read once for all formats, and
 * each file's text is built whole in memory before storage gets it. An error stop while writing
 * ends the run with its reason in the prompt box; files already written by then stay.
 */
#include "reports/export_books.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "books/reconciliation_files.hpp"
#include "common/console/console.hpp"
#include "common/machine/error_stop.hpp"
#include "common/records/storage.hpp"
#include "common/screens/prompt_box.hpp"
#include "figures/export/export_folder.hpp"
#include "figures/export/exports.hpp"
#include "figures/model/figures.hpp"
#include "reports/export_summary.hpp"
#include "reports/today.hpp"

namespace tallix {

namespace {

// The prompt box holds this much from column 20 on.
constexpr std::size_t kBoxWidth = 49;

// Each file is its owner's only, whatever the one it replaces was.
void write_whole(Storage& storage, ExportFormat format,
                 const std::string& text) {
  const std::string name =
      std::string(kExportFolder) + "/" + std::string(export_file_name(format));
  const std::span<const std::uint8_t> bytes(
      reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  storage.replace_owner_only(name, bytes);
}

// Why the export could not be written, in the prompt box's width.
std::string what_is_wrong(const ErrorStop& stop) {
  // A file failure is told in its own words, any other stop by its message; either is cut at the
  // box's 49 characters.
  const auto* failure = dynamic_cast<const FileFailure*>(&stop);
  std::string text = std::string(kExportFolder) + " cannot be written: " +
                     (failure != nullptr ? failure->words() : stop.message());
  if (text.size() > kBoxWidth) text.resize(kBoxWidth);
  return text;
}

// Says what is wrong in the prompt box, until any key.
void export_refused(Console& console, std::string_view why) {
  prompt_box(console, why);
  console.place_cursor(22, 1, kBlockCursor);
  console.print(" Hit any key to return to the Menu -");
  console.wait_key();
}

}  // namespace

void export_the_books(ProgramContext& context, const Figures& figures) {
  Console& console = context.console;
  std::vector<std::string> names;
  for (const ExportFormat format : kAllExportFormats) {
    names.emplace_back(export_file_name(format));
  }
  // An empty reason means that the export can go on.
  if (const std::string why =
          export_folder_refusal(context.storage, kExportFolder, names);
      !why.empty()) {
    return export_refused(console, why);
  }
  prompt_box(console, "Exporting the Books");
  console.present();

  // Read outside the try below, so an error stop raised here goes on to the caller and is not told
  // as a failed write.
  const PostingStatuses statuses(
      figures,
      read_reconciliation(context.storage, figures.books().master.data_drive));
  // The options hold only a pointer to the statuses, which must outlive every write_export call
  // below.
  const ExportOptions options{"", calendar_today(console), false, &statuses};
  std::vector<ExportedFile> written;
  try {
    context.storage.make_owner_only_folder(kExportFolder);
    for (const ExportFormat format : kAllExportFormats) {
      // A new sink for each format keeps one file's text out of the next.
      StringSink sink;
      const int transactions = write_export(figures, format, options, sink);
      write_whole(context.storage, format, sink.text());
      written.push_back(ExportedFile{format, transactions});
    }
  } catch (const ErrorStop& stop) {
    return export_refused(console, what_is_wrong(stop));
  }
  show_export_summary(console, figures, written, left_out_of_exports(figures));
}

}  // namespace tallix
