#pragma once

#include <optional>
#include <string>

namespace tallix {

struct BooksCommand;
class Figures;
class Storage;

// The year an import's rows must name, or why the import cannot tell it.
struct ImportYear {
  std::optional<int> year;  // none: any year (--cycle N files them all)
  std::string refusal;      // not empty: a usage error, nothing imported
};

// With --cycle N every row goes into cycle N, whatever its year. Otherwise
// the books' year, which --year must agree with when the books know it and
// must give when they do not (no closed year and no transactions, as right
// after the books are set up): the import never guesses it.
ImportYear import_year(const BooksCommand& command, const Figures& figures,
                       const Storage& storage);

}  // namespace tallix
