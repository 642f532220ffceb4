#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/records/storage.hpp"
#include "figures/listings/text_sink.hpp"
#include "figures/model/figures.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix {

// The files of a folder named on the command line, each name taken exactly
// as typed.
std::unique_ptr<Storage> typed_folder(BooksCommandWorld& world,
                                      const std::string& folder);

// Why an output may not go where -o says: a name of a file of the books, a
// place inside a closed year, a file of the books under another name. Empty
// when it may.
std::string refused_output(const std::string& path, const Figures& figures,
                           Storage& books, BooksCommandWorld& world);

// Puts the whole text in the file -o names at once (the old file stays
// until the new one is whole); a path that names a
// folder, or a file that cannot be written, is told on the error stream.
BooksExit write_output_file(const std::string& path, const std::string& text,
                            BooksCommandWorld& world);
// The same for a text that `write` makes piece by piece into the sink it is
// given: each piece goes into the file as it comes (in writes of 64 KiB),
// so the whole text never stands in memory.
BooksExit write_output_file(const std::string& path,
                            const std::function<void(TextSink&)>& write,
                            BooksCommandWorld& world);

}  // namespace tallix
