/*
 * Gives the declared functions bodies that mostly ignore their arguments and return an empty or
 * default result: reading finds nothing, texts are empty, counts are 0. Only the arithmetic of
 * Amount does real work. Many of these functions also have bodies in amount.cpp, calendar_date.cpp
 * and figures.cpp, and one program can link only one body for each.
 */
#include "reports/figures/amount.hpp"
#include "reports/figures/book_check.hpp"
#include "reports/figures/calendar_date.hpp"
#include "reports/figures/exports.hpp"
#include "reports/figures/figures.hpp"
#include "reports/figures/listing_lines.hpp"
#include "reports/figures/loaded_books.hpp"

namespace tallix {

std::optional<PlainDecimal> Amount::read_plain(std::string_view) {
  return std::nullopt;
}
std::optional<Amount> Amount::from_binary(double, int) { return std::nullopt; }
// Uses the scale of kUnit in amount.cpp, so 1 is stored as 1000000000; the two must stay equal.
Amount Amount::whole(long long units) {
  return Amount(static_cast<__int128>(units) * 1000000000);
}
Amount Amount::operator-() const { return Amount(-billionths_); }
Amount& Amount::operator+=(const Amount& other) {
  billionths_ += other.billionths_;
  return *this;
}
Amount& Amount::operator-=(const Amount& other) {
  billionths_ -= other.billionths_;
  return *this;
}
std::string Amount::text(int) const { return {}; }

std::optional<CalendarDate> read_books_date(std::string_view) {
  return std::nullopt;
}
std::string iso_date(const CalendarDate&) { return {}; }
std::string books_date_text(const CalendarDate&) { return {}; }

LoadResult load_books(Storage&) { return {}; }

bool PostedTransaction::within_cycle(int) const { return true; }
bool BalanceLine::has_amounts() const { return false; }
// Takes over the books and stops there: no chart lines or transactions are worked out from them.
Figures::Figures(LoadedBooks books) : books_(std::move(books)) {}
// Passes the places on, but the text above is empty whatever they are.
std::string Figures::money(const Amount& amount) const {
  return amount.text(places_);
}
TrialBalance Figures::trial_balance(int, bool) const { return {}; }
std::optional<int> Figures::look_up(std::string_view) const {
  return std::nullopt;
}
Activity Figures::activity(int) const { return {}; }
std::string Figures::side_name(const std::optional<int>&) const { return {}; }

std::vector<std::string> check_books(const Figures&) { return {}; }
ListingLines trial_balance_lines(const Figures&, const TrialBalance&,
                                 const CalendarDate&) {
  return {};
}
ListingLines activity_lines(const Figures&, const Activity&,
                            const CalendarDate&) {
  return {};
}

std::string_view export_file_name(ExportFormat) { return {}; }
std::optional<ExportFormat> export_format_named(std::string_view) {
  return std::nullopt;
}
bool valid_currency(std::string_view) { return false; }
std::vector<LeftOut> left_out_of_exports(const Figures&) { return {}; }
// Leaves the sink untouched, which agrees with the count of 0 it returns.
int write_export(const Figures&, ExportFormat, const ExportOptions&,
                 TextSink&) {
  return 0;
}
std::string export_text(const Figures&, ExportFormat, const ExportOptions&) {
  return {};
}
void write_balance_csv(const Figures&, const TrialBalance&, TextSink&) {}
void write_activity_csv(const Figures&, const Activity&, TextSink&) {}

}  // namespace tallix
