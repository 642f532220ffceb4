// Arbitrary bytes as the master file and any record file: reading any record
// of them gives whole records, and a field's number is a value or an error
// stop of the table.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/master_record.hpp"
#include "common/records/record_file.hpp"
#include "support/memory_storage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider input(data, size);
  tallix::testing::MemoryStorage storage;
  // Takes fewer bytes than asked when the input runs short, so empty and cut-off master files
  // occur too.
  storage.put("TLACTPW.DAT", input.ConsumeBytes<std::uint8_t>(
                                 input.ConsumeIntegralInRange(0, 300)));
  const int length = input.ConsumeIntegralInRange(1, 200);
  // Zero, negative numbers and numbers past 32767 are in the range; a record may be refused by an
  // ErrorStop, which the catch below accepts.
  const int record = input.ConsumeIntegralInRange(-2, 40000);
  storage.put("DATA.DAT", input.ConsumeRemainingBytes<std::uint8_t>());
  try {
    tallix::MasterFile master(storage);
    const tallix::MasterRecord values = master.read();
    // These widths must hold for any file contents, since callers rely on fixed-width fields.
    if (values.password.size() != 5 || values.company_name.size() != 32 ||
        values.data_drive.size() != 2) {
      std::abort();
    }
    // The single field covers the whole record, so the size of field(1) can be compared with
    // length directly.
    tallix::RecordFile file(storage.open("data.dat", tallix::OpenOptions{}),
                            length, {length});
    file.read(record);
    if (file.field(1).size() != static_cast<std::size_t>(length)) {
      std::abort();
    }
    (void)tallix::record_number(tallix::numeric_value(file.field(1)));
    file.write(record);
    const std::size_t stored = storage.find("DATA.DAT")->size();
    // Aborts if the size is neither a whole number of blocks nor enough to hold the record: for
    // record 3 of length 100, 300 bytes are enough.
    if (stored % tallix::RecordFile::kBlockSize != 0 &&
        stored < static_cast<std::size_t>(record) * length) {
      std::abort();
    }
  } catch (const tallix::ErrorStop&) {
  }
  return 0;
}
