/*
 * Turns journal records into postings against the chart, and puts into words why one cannot be
 * exported. post_journal lets count_transaction settle amount, cycle and chart lines, then adds
 * the date and flags sides whose index entry names no record. Place i of the posted list stands
 * for record i of the journal, and the transaction's number is one higher.
 */
#include "figures/model/posted_journal.hpp"

#include "books/entry_rules.hpp"
#include "common/records/field_text.hpp"
#include "figures/model/field_values.hpp"

namespace tallix {

namespace {

using enum TransactionField;

std::string quoted_field(std::string_view text) {
  std::string out(1, '"');
  out += without_padding(text);
  out += '"';
  return out;
}

}  // namespace

bool PostedTransaction::within_cycle(int through_cycle) const {
  // Zero also lets in transactions without a usable cycle, which any other bound drops. With 6,
  // cycle 3 is in and cycle 7 is out.
  if (through_cycle == 0) return true;
  return cycle && *cycle <= through_cycle;
}

void count_transaction(const LoadedBooks& books, const Chart& chart,
                       std::size_t i, int places, PostedTransaction& posted) {
  const RecordList<Transaction>& journal = books.transactions;
  if (!posted.plain_amount) {
    posted.amount =
        counted_amount(journal.field(i, kAmount), std::nullopt, places);
  }
  const std::string_view cycle = journal.field(i, kCycle);
  // Text without a value becomes 0, which fails the range test, so the cycle stays unset. 3.5 is
  // in range but not whole, so it is refused too rather than cut to 3.
  const float cycle_value = field_value(cycle).value_or(0.0F);
  if (cycle_value >= 1.0F && cycle_value <= 12.0F && whole_value(cycle_value)) {
    posted.cycle = static_cast<int>(cycle_value);
  }
  posted.plus_line = chart.side_line(journal.field(i, kPlusAccount));
  posted.minus_line = chart.side_line(journal.field(i, kMinusAccount));
}

void post_journal(const LoadedBooks& books, const Chart& chart, int places,
                  std::vector<PostedTransaction>& posted) {
  const RecordList<Transaction>& journal = books.transactions;
  // A side with no chart line is not damaged: it is not on file, which not_exportable reports as a
  // different reason.
  const auto damaged = [&](const std::optional<ChartLine>& line) {
    return line && chart[*line].record_number == 0;
  };
  for (std::size_t i = 0; i < posted.size(); ++i) {
    PostedTransaction& transaction = posted[i];
    // Must come before the damage flags, which are worked out from the chart lines set here.
    count_transaction(books, chart, i, places, transaction);
    transaction.date = read_books_date(journal.field(i, kDate));
    transaction.plus_damaged = damaged(transaction.plus_line);
    transaction.minus_damaged = damaged(transaction.minus_line);
  }
}

std::string not_exportable(const LoadedBooks& books, const Chart& chart,
                           const PostedTransaction& transaction) {
  const auto field = [&](TransactionField n) {
    return books.transactions.field(
        static_cast<std::size_t>(transaction.number - 1), n);
  };
  std::string reasons;
  const auto add = [&](const std::string& reason) {
    if (!reasons.empty()) reasons += "; ";
    reasons += reason;
  };
  if (!transaction.date) {
    add("date " + quoted_field(field(kDate)) + " is not a date");
  }
  const auto side_reason = [&](EntrySide side, std::string_view number,
                               const std::optional<ChartLine>& line,
                               bool through_damage) {
    // The first case that fits wins, so a side gives at most one reason. The last branch may read
    // the chart line because the case without one is already handled.
    if (blank_side(number)) {
      add(describe(SideProblem::kBlank, side, number));
    } else if (!line) {
      add(describe(SideProblem::kNotOnFile, side, number));
    } else if (through_damage) {
      add(describe(SideProblem::kDamagedEntry, side, number,
                   chart[*line].index_position));
    }
  };
  side_reason(EntrySide::kPlus, field(kPlusAccount), transaction.plus_line,
              transaction.plus_damaged);
  side_reason(EntrySide::kMinus, field(kMinusAccount), transaction.minus_line,
              transaction.minus_damaged);
  return reasons;
}

}  // namespace tallix
