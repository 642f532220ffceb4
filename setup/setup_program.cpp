#include "setup/setup_program.hpp"

#include <optional>

#include "common/console/console.hpp"
#include "common/console/field_input_editor.hpp"
#include "common/records/master_record.hpp"
#include "common/screens/exit_to_main_menu.hpp"

namespace tallix {

namespace {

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
