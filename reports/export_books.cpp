#include "reports/export_books.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/console/console.hpp"
#include "common/records/storage.hpp"
#include "common/screens/prompt_box.hpp"
#include "figures/export/exports.hpp"
#include "figures/figures.hpp"
#include "reports/export_summary.hpp"
#include "reports/today.hpp"

namespace tallix {

namespace {

void write_whole(Storage& storage, ExportFormat format,
                 const std::string& text) {
  const std::string name =
      std::string(kExportFolder) + "/" + std::string(export_file_name(format));
  const std::span<const std::uint8_t> bytes(
      reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  storage.replace(name, bytes);
}

}  // namespace

void export_the_books(ProgramContext& context, const Figures& figures) {
  Console& console = context.console;
  prompt_box(console, "Exporting the Books");
  console.present();

  context.storage.make_folder(kExportFolder);
  const ExportOptions options{"", calendar_today(console)};
  std::vector<ExportedFile> written;
  for (const ExportFormat format : kAllExportFormats) {
    StringSink sink;
    const int transactions = write_export(figures, format, options, sink);
    write_whole(context.storage, format, sink.text());
    written.push_back(ExportedFile{format, transactions});
  }
  show_export_summary(console, figures, written, left_out_of_exports(figures));
}

}  // namespace tallix
