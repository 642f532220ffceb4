#include "setup/setup_program.hpp"

#include <memory>
#include <optional>
#include <string>

#include "book_screens/writer_start.hpp"
#include "common/console/console.hpp"
#include "common/console/field_input_editor.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/field_text.hpp"
#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"
#include "common/screens/exit_to_main_menu.hpp"
#include "common/screens/one_key_question.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

namespace {

// The accounts and the transactions the master record counts, as their
// texts ("12"); none when it counts neither (no master file, an empty one,
// or books set up and never used). A count that reads as no number counts
// something too: those books are not empty either.
struct HeldCounts {
  std::string accounts;
  std::string transactions;
};

std::optional<HeldCounts> counts_held(Storage& storage) {
  const std::unique_ptr<WholeFile> file = storage.read_whole(
      MasterFile::kName, static_cast<std::size_t>(MasterFile::kRecordLength));
  if (file == nullptr || file->bytes().empty()) return std::nullopt;
  std::string record(file->bytes().begin(), file->bytes().end());
  record.resize(static_cast<std::size_t>(MasterFile::kRecordLength), ' ');
  const auto count = [&](MasterField field) {
    return std::string(trimmed_field(kMasterLayout.field_of(record, field)));
  };
  const auto counts = [](const std::string& text) {
    const std::optional<float> value = numeric_value_in_range(text);
    return !value || *value > 0.0F;
  };
  HeldCounts held{count(MasterField::kAccountCount),
                  count(MasterField::kTransactionCount)};
  if (!counts(held.accounts) && !counts(held.transactions)) {
    return std::nullopt;
  }
  if (held.accounts.empty()) held.accounts = "0";
  if (held.transactions.empty()) held.transactions = "0";
  return held;
}

// Set-up empties the books it is run over: books that hold anything are
// started anew only when the user says so. N or Esc writes nothing.
bool new_books_wanted(Console& console, Storage& storage) {
  const std::optional<HeldCounts> held = counts_held(storage);
  if (!held) return true;
  wide_prompt_box(console);
  return one_key_question(console, 10, 3,
                          "These books hold " + held->accounts +
                              " accounts and " + held->transactions +
                              " transactions: start new books (Y/N) - ",
                          std::string("YyNn") + key::kEsc) <= 2;
}

void draw_form(Console& console) {
  console.clear();
  console.place_cursor(1, 1);
  console.print("---------------< Tallix Master File Setup >-------------",
                Ending::kNewLine);
  console.print(" Name: ]                                [", Ending::kNewLine);
  console.print(" Pswd: ]     [", Ending::kNewLine);
  console.print(" Drive containing data files ]  [ (Must include ':')",
                Ending::kNewLine);
  console.print(" Current Cycle: ]  [", Ending::kNewLine);
}

// The four fields in their order; none when the name is left empty, which
// leaves without saving.
std::optional<MasterSetUp> fill_in_form(Console& console) {
  MasterSetUp form;
  console.set_colours(kHighlightColours);
  console.place_cursor(2, 9, kBlockCursor);
  form.company_name = field_input_editor(console, 32);
  if (form.company_name.empty()) {
    return std::nullopt;
  }
  console.place_cursor(3, 9);
  form.password = field_input_editor(console, 5, Echo::kMasked);
  console.place_cursor(4, 31);
  form.data_drive = field_input_editor(console, 2);
  console.place_cursor(5, 18);
  form.cycle = field_input_editor(console, 2);
  return form;
}

// Nothing typed is validated or converted: the cycle is stored as typed. The
// counts start again from zero; the books they counted stay recoverable from
// the backup of the old master file.
void save(Console& console, Storage& storage, MasterFile& master,
          const MasterSetUp& form) {
  console.set_colours(kNormalColours);
  console.place_cursor(22, 1);
  console.print("--- Saving ---", Ending::kNewLine);
  console.present();
  MasterFile::keep_backup(storage);
  master.write_set_up(form);
}

}  // namespace

RunResult run_setup(ProgramContext& context) {
  Console& console = context.console;
  if (!start_writing_books(console, context.storage,
                           WriterStart{.signs_on = false}) ||
      !new_books_wanted(console, context.storage)) {
    console.set_colours(kNormalColours);
    return exit_to_main_menu(console, "TALLIX.EXE");
  }
  {
    MasterFile master(context.storage);
    console.clear();
    console.function_key_line_off();
    console.place_cursor(2, 1, kBlockCursor);
    draw_form(console);
    if (const std::optional<MasterSetUp> form = fill_in_form(console)) {
      save(console, context.storage, master, *form);
    }
  }
  console.set_colours(kNormalColours);
  return exit_to_main_menu(console, "TALLIX.EXE");
}

}  // namespace tallix
