#include "periods/standing_entries.hpp"

#include <optional>
#include <string>
#include <vector>

#include "book_screens/transaction_field_entry.hpp"
#include "book_screens/transaction_form.hpp"
#include "book_screens/transaction_on_form.hpp"
#include "books/account_files.hpp"
#include "books/auto_journal_templates.hpp"
#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/machine/number_text.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/one_key_question.hpp"
#include "common/screens/program_context.hpp"
#include "common/screens/prompt_box.hpp"
#include "figures/figures.hpp"
#include "figures/figures_or_stop.hpp"
#include "periods/auto_journal_listing.hpp"
#include "periods/periods_books.hpp"
#include "periods/post_auto_journal.hpp"
#include "periods/screen_lines.hpp"

namespace tallix {

namespace {

enum class WhatToDo { kChange, kRemove, kKeep };

// The place in `templates` of the one asked for by its number; none for
// "0" or an empty answer. A number that no template has beeps and is
// asked again.
std::optional<std::size_t> ask_for_entry(
    Console& console, const std::vector<AutoJournalTemplate>& templates) {
  using Answer = std::optional<std::size_t>;
  return ask_until_accepted(console, [&]() -> std::optional<Answer> {
    prompt_box(console);
    const std::string answer =
        line_input_text(console, "Enter the Entry # (0 to end) - ");
    if (answer.empty() || answer == "0") return Answer{};
    const std::optional<float> number = numeric_value_in_range(answer);
    for (std::size_t at = 0; number && at < templates.size(); ++at) {
      if (static_cast<float>(templates[at].number) == *number) {
        return Answer{at};
      }
    }
    return std::nullopt;
  });
}

WhatToDo what_to_do(Console& console) {
  const int answer =
      one_key_question(console, form::kMessageRow, 1,
                       " <C>hange, <R>emove or <K>eep -", "CcRrKk");
  if (answer <= 2) return WhatToDo::kChange;
  if (answer <= 4) return WhatToDo::kRemove;
  return WhatToDo::kKeep;
}

std::vector<Transaction> stored_of(
    const std::vector<AutoJournalTemplate>& templates) {
  std::vector<Transaction> stored;
  stored.reserve(templates.size());
  for (const AutoJournalTemplate& kept : templates) {
    stored.push_back(kept.stored);
  }
  return stored;
}

void saving(Console& console, std::string_view what) {
  console.place_cursor(form::kMessageRow, 1);
  console.print(std::string(40, ' '));
  console.place_cursor(form::kMessageRow, 1);
  console.print(what);
  console.present();
}

}  // namespace

void standing_entries(ProgramContext& context, PeriodsBooks& books) {
  Console& console = context.console;
  for (;;) {  // each pass lists the templates as they now stand
    const std::optional<Figures> figures = figures_or_stop(books.storage);
    if (!figures) return;
    const std::vector<AutoJournalTemplate> templates = read_templates(books);
    if (templates.empty()) {
      message_in_box(console, "** No auto-journal entries **");
      return;
    }
    // No cycle: what is posted where is the posting's business, not this
    // listing's.
    std::vector<AutoJournalEntry> entries =
        auto_journal_entries(*figures, templates, 0);
    for (AutoJournalEntry& entry : entries) {
      if (!entry.refused.empty()) entry.note = not_posted_note(entry);
    }
    list_auto_journal(console, books, *figures, entries);

    const std::optional<std::size_t> chosen = ask_for_entry(console, templates);
    if (!chosen) return;
    const AutoJournalTemplate& entry = templates[*chosen];
    const MasterRecord& master = books.master.record();
    AccountFiles accounts(books.storage, master.data_drive,
                          AccountFiles::Use::kLookUpOnly);
    const FormAccounts form_accounts{accounts, master.account_count};
    show_on_transaction_form(console, form_accounts, entry.stored,
                             static_cast<float>(entry.number));

    std::vector<Transaction> kept = stored_of(templates);
    switch (what_to_do(console)) {
      case WhatToDo::kChange: {
        console.place_cursor(form::kMessageRow, 1);
        console.print(std::string(40, ' '));
        const FieldEntry typed =
            correction_field_entry(console, form_accounts, entry.stored);
        // Leaving the no-such-account dialogue, with Esc or any other key,
        // abandons the change and goes back to the menu.
        if (typed.end != FieldEntryEnd::kFilledIn) return;
        saving(console, "- Saving Entry -");
        kept[*chosen] = corrected(entry.stored, typed.typed);
        break;
      }
      case WhatToDo::kRemove:
        if (one_key_question(
                console, form::kMessageRow, 1,
                " Remove entry " + std::to_string(entry.number) + " (Y/N) -",
                "YyNn") > 2) {
          continue;
        }
        saving(console, "- Removing Entry -");
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(*chosen));
        break;
      case WhatToDo::kKeep:
        continue;
    }
    rewrite_auto_journal_templates(books.storage, books.master, kept);
  }
}

}  // namespace tallix
