#include "reconcile/reconcile_books.hpp"

#include <utility>

#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"
#include "figures/figures_or_stop.hpp"

namespace tallix {

std::optional<ReconcileBooks> read_books(Storage& storage) {
  MasterFile(storage).read_to_write();
  std::optional<Figures> figures = figures_or_stop(storage);
  if (!figures) return std::nullopt;
  std::string drive = figures->books().master.data_drive;
  ReconciliationOnFile on_file = read_reconciliation(storage, drive);
  return ReconcileBooks{std::move(*figures), std::move(on_file),
                        std::move(drive)};
}

}  // namespace tallix
