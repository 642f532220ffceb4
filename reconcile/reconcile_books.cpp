/*
 * Reads the books in a fixed order: the master record to write, the figures, then the
 * reconciliation files, whose drive comes from the figures. It stops without a result when the
 * figures cannot be had.
 */
#include "reconcile/reconcile_books.hpp"

#include <utility>

#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"
#include "figures/model/figures_reading.hpp"

namespace tallix {

std::optional<ReconcileBooks> read_books(Storage& storage) {
  MasterFile(storage).read_to_write();
  std::optional<Figures> figures = read_figures(storage).figures_or_stop();
  if (!figures) return std::nullopt;
  std::string drive = figures->books().master.data_drive;
  ReconciliationOnFile on_file = read_reconciliation(storage, drive);
  return ReconcileBooks{std::move(*figures), std::move(on_file),
                        std::move(drive)};
}

}  // namespace tallix
