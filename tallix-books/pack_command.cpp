#include "tallix-books/pack_command.hpp"

#include "figures/export/owner_pack.hpp"
#include "tallix-books/output_file.hpp"

namespace tallix {

BooksExit run_pack(const std::string& output, int cycle, const Figures& figures,
                   Storage& books, BooksCommandWorld& world) {
  const std::string why = refused_output(output, figures, books, world);
  if (!why.empty()) {
    world.err.write("tallix-books: -o " + output + ": " + why +
                    "; nothing written\n");
    return BooksExit::kUsage;
  }
  StringSink page;
  write_owner_pack(figures, cycle, world.today, page);
  return write_output_file(output, page.text(), world);
}

}  // namespace tallix
