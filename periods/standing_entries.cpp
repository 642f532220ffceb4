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
#include "figures/model/figures.hpp"
#include "figures/model/figures_reading.hpp"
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

// What the user makes of one template shown on the form: the templates
// to write in place of all of them, or none when nothing is to change (K,
// N to the removal, or the no-such-account dialogue left, with Esc or any
// other key, which abandons the change). `stop` is set when the dialogue
// was left: back to the menu.
struct Outcome {
  std::optional<std::vector<Transaction>> templates;
  bool stop = false;
};
Outcome change_or_remove(Console& console, const FormAccounts& accounts,
                         const std::vector<AutoJournalTemplate>& templates,
                         std::size_t chosen) {
  const AutoJournalTemplate& entry = templates[chosen];
  std::vector<Transaction> kept = stored_of(templates);
  switch (what_to_do(console)) {
    case WhatToDo::kChange: {
      console.place_cursor(form::kMessageRow, 1);
      console.print(std::string(40, ' '));
      const FieldEntry typed =
          correction_field_entry(console, accounts, entry.stored);
      if (typed.end != FieldEntryEnd::kFilledIn) return Outcome{{}, true};
      saving(console, "- Saving Entry -");
      kept[chosen] = corrected(entry.stored, typed.typed);
      return Outcome{std::move(kept)};
    }
    case WhatToDo::kRemove:
      console.place_cursor(form::kMessageRow, 1);
      console.print(std::string(40, ' '));
      if (one_key_question(
              console, form::kMessageRow, 1,
              " Remove entry " + std::to_string(entry.number) + " (Y/N) -",
              "YyNn") > 2) {
        return {};
      }
      saving(console, "- Removing Entry -");
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(chosen));
      return Outcome{std::move(kept)};
    case WhatToDo::kKeep:
      break;
  }
  return {};
}

// The listing of the posting, each template the posting would refuse with
// its reason.
void list_templates(Console& console, const PeriodsBooks& books,
                    const Figures& figures,
                    const std::vector<AutoJournalTemplate>& templates) {
  // No cycle: what is posted where is the posting's business, not this
  // listing's.
  std::vector<AutoJournalEntry> entries =
      auto_journal_entries(figures, templates, 0);
  for (AutoJournalEntry& entry : entries) {
    if (!entry.refused.empty()) entry.note = not_posted_note(entry);
  }
  list_auto_journal(console, books, figures, entries);
}

}  // namespace

void standing_entries(ProgramContext& context, PeriodsBooks& books) {
  Console& console = context.console;
  for (;;) {  // each pass lists the templates as they now stand
    const std::optional<Figures> figures =
        read_figures(books.storage).figures_or_stop();
    if (!figures) return;
    const std::vector<AutoJournalTemplate> templates = read_templates(books);
    if (templates.empty()) {
      message_in_box(console, "** No auto-journal entries **");
      return;
    }
    list_templates(console, books, *figures, templates);

    const std::optional<std::size_t> chosen = ask_for_entry(console, templates);
    if (!chosen) return;
    const MasterRecord& master = books.master.record();
    AccountFiles accounts(books.storage, master.data_drive,
                          AccountFiles::Use::kLookUpOnly);
    const FormAccounts form_accounts{accounts, master.account_count};
    const AutoJournalTemplate& entry = templates[*chosen];
    show_on_transaction_form(console, form_accounts, entry.stored,
                             static_cast<float>(entry.number));

    const Outcome outcome =
        change_or_remove(console, form_accounts, templates, *chosen);
    if (outcome.stop) return;
    if (outcome.templates) {
      rewrite_auto_journal_templates(books.storage, books.master,
                                     *outcome.templates);
    }
  }
}

}  // namespace tallix
