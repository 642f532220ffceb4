/*
 * Lists how one transaction or account changed over time, from the record versions kept in the
 * audit log. The log is checked and opened read only, the matching versions are read whole, and
 * each version's old and new bytes are then cut into named fields and compared. Both the listing
 * and the CSV take their changes from that same comparison, so they differ only in form. The field
 * tables decide which changes can be seen at all.
 */
#include "tallix-books/commands/history.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/account_record.hpp"
#include "books/audit_entry.hpp"
#include "books/audit_history.hpp"
#include "books/transaction_record.hpp"
#include "common/machine/cp437.hpp"
#include "common/machine/error_stop.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

// Where a field lies in a record's bytes, and the label it is shown under.
struct FieldName {
  int offset = 0;
  int width = 0;
  const char* name = "";
};

// The order here is the order of the output, and a change in a field not listed here is not shown.
// Offsets and widths come from the record layout, so they follow it if it moves.
std::vector<FieldName> transaction_fields() {
  using F = TransactionField;
  const auto field = [](F f, const char* name) {
    return FieldName{kTransactionLayout.offset(f), kTransactionLayout.width(f),
                     name};
  };
  return {field(F::kDescription, "Description"),
          field(F::kCycle, "Cycle"),
          field(F::kAmount, "Amount"),
          field(F::kDate, "Date"),
          field(F::kPlusAccount, "Plus account"),
          field(F::kMinusAccount, "Minus account")};
}

std::vector<FieldName> account_fields() {
  using F = AccountField;
  const auto field = [](F f, const char* name) {
    return FieldName{kAccountLayout.offset(f), kAccountLayout.width(f), name};
  };
  return {field(F::kNumber, "Number"), field(F::kName, "Name"),
          field(F::kBeginningBalance, "Beginning balance"),
          field(F::kFlag, "Flag"), field(F::kSpareAmount, "Spare amount")};
}

// A field's text in UTF-8, its trailing blanks and zero bytes cut; none
// when the record is not on file.
std::optional<std::string> field_text(const std::vector<std::uint8_t>& record,
                                      const FieldName& field) {
  if (record.empty()) return std::nullopt;
  // A record that is not empty must reach at least to the field's end, offset + width; the length
  // is not checked here.
  std::string text(record.begin() + field.offset,
                   record.begin() + field.offset + field.width);
  // The length 2 is needed: built from the literal alone, the string would stop at the zero byte
  // and only blanks would be cut.
  const std::size_t end = text.find_last_not_of(std::string(" \0", 2));
  text.resize(end == std::string::npos ? 0 : end + 1);
  return cp437_to_utf8(text);
}

// One field that differs between the two sides of a version; a side without a value means the
// record was not on file then, which is not the same as an empty field.
struct FieldChange {
  const char* name = "";
  std::optional<std::string> old_text;
  std::optional<std::string> new_text;
};

// Compares the trimmed texts, so a field whose trailing padding alone changed is left out. When
// one side has no record, every field counts as changed, even a blank one, since no value differs
// from empty text.
std::vector<FieldChange> changes_of(const RecordVersion& version,
                                    const std::vector<FieldName>& fields) {
  std::vector<FieldChange> changes;
  for (const FieldName& field : fields) {
    FieldChange change{field.name, field_text(version.old_bytes, field),
                       field_text(version.new_bytes, field)};
    if (change.old_text != change.new_text) changes.push_back(change);
  }
  return changes;
}

// Keeps the two cases apart in the listing: a blank field shows as "" and a missing record as a
// bare dash.
std::string quoted(const std::optional<std::string>& text) {
  return text ? "\"" + *text + "\"" : "-";
}

// Quotes a cell only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: 5" pipe becomes "5"" pipe".
std::string csv_cell(std::string_view text) {
  if (text.find_first_of(",\"\n\r") == std::string_view::npos) {
    return std::string(text);
  }
  std::string cell = "\"";
  for (const char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + "\"";
}

// A version in which no listed field changed still gets its heading line here, with nothing under
// it.
void write_text(const std::string& title,
                const std::vector<RecordVersion>& versions,
                const std::vector<FieldName>& fields, TextSink& out) {
  std::string text = title + ": " + std::to_string(versions.size()) +
                     (versions.size() == 1 ? " version\n" : " versions\n");
  int number = 0;
  for (const RecordVersion& version : versions) {
    ++number;
    text += std::to_string(number) + "  " + version.time + "  " +
            version.program + "  " + version.user + "  " +
            std::string(change_name(version.change)) + " (record " +
            std::to_string(version.record) + ")\n";
    for (const FieldChange& change : changes_of(version, fields)) {
      std::string name = change.name;
      // Pads the label to a column of 18; the longest, "Beginning balance", has 17 characters, so
      // one blank remains. A label over 18 would be cut.
      name.resize(18, ' ');
      text += "    " + name + quoted(change.old_text) + " -> " +
              quoted(change.new_text) + "\n";
    }
  }
  out.write(text);
}

// Writes one row per changed field, repeating the version's details. A missing record and a blank
// field both come out as an empty cell; the change column helps tell them apart.
void write_csv(const std::vector<RecordVersion>& versions,
               const std::vector<FieldName>& fields, TextSink& out) {
  std::string text = "version,time,program,user,change,record,field,old,new\n";
  int number = 0;
  for (const RecordVersion& version : versions) {
    // Counted before the changes are looked at, so a version without rows still uses up its number
    // and the numbers agree with the listing's.
    ++number;
    for (const FieldChange& change : changes_of(version, fields)) {
      text += std::to_string(number) + "," + csv_cell(version.time) + "," +
              csv_cell(version.program) + "," + csv_cell(version.user) + "," +
              std::string(change_name(version.change)) + "," +
              std::to_string(version.record) + "," + csv_cell(change.name) +
              "," + csv_cell(change.old_text.value_or("")) + "," +
              csv_cell(change.new_text.value_or("")) + "\n";
    }
  }
  out.write(text);
}

}  // namespace

BooksExit run_history(const BooksCommand& command, BooksCommandWorld& world) {
  const std::string prefix = "tallix-books: ";
  try {
    const std::unique_ptr<Storage> books = world.folder(command.folder);
    // The log's standing is looked at before it is opened, so that a refusal can say what is wrong
    // with it.
    const std::optional<Standing> standing = books->standing(kAuditLogName);
    if (!standing) {
      world.err.write(prefix + command.folder + ": no audit log (" +
                      kAuditLogName + ") to read\n");
      return BooksExit::kUnreadable;
    }
    if (standing->link || standing->kind != FileKind::kRegular ||
        !standing->users_own) {
      // One reason is told even if several hold: a link first, then another owner, then the kind
      // of file.
      world.err.write(
          prefix + command.folder + "/" + kAuditLogName +
          (standing->link ? " is a symbolic link"
           : !standing->users_own
               ? " belongs to " + standing->owner
               : " is " + std::string(file_kind_name(standing->kind))) +
          ": it is not read\n");
      return BooksExit::kUnreadable;
    }
    const std::unique_ptr<StoredFile> log = books->open(
        kAuditLogName, OpenOptions{Creation::kMustExist, Access::kReadOnly});
    if (log == nullptr) {
      world.err.write(prefix + command.folder + ": no audit log to read\n");
      return BooksExit::kUnreadable;
    }
    // An account number, when given, decides; the transaction number is used only without one.
    const bool of_account = !command.account.empty();
    const std::vector<RecordVersion> versions =
        of_account ? account_versions(*log, command.account)
                   : transaction_versions(*log, command.transaction);
    const std::vector<FieldName> fields =
        of_account ? account_fields() : transaction_fields();
    const std::string title =
        of_account ? "Account " + command.account
                   : "Transaction " + std::to_string(command.transaction);
    // Finding nothing is told on the error stream with its own exit code, so the output stays
    // empty, without even the CSV's header.
    if (versions.empty()) {
      world.err.write(prefix + title + " has no version in the audit log\n");
      return BooksExit::kProblems;
    }
    if (command.csv) {
      write_csv(versions, fields, world.out);
    } else {
      write_text(title, versions, fields, world.out);
    }
  } catch (const ErrorStop& stop) {
    world.err.write(prefix + command.folder + ": " + stop.message() + "\n");
    return BooksExit::kUnreadable;
  }
  return BooksExit::kDone;
}

}  // namespace tallix
