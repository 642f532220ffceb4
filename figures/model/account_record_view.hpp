#pragma once

#include <string_view>

#include "figures/model/record_list.hpp"

namespace tallix {

// An account record as it stands in the bytes of the books, each field as
// stored (padding included): no copy of it is made. With no record behind
// it, every field is empty.
class AccountRecordView {
 public:
  AccountRecordView() = default;
  explicit AccountRecordView(std::string_view record) : record_(record) {}

  std::string_view number() const { return field(AccountField::kNumber); }
  std::string_view name() const { return field(AccountField::kName); }
  std::string_view beginning_balance() const {
    return field(AccountField::kBeginningBalance);
  }
  std::string_view flag() const { return field(AccountField::kFlag); }

  bool deleted() const { return deleted_flag(flag()); }
  bool title() const { return title_flag(flag()); }

 private:
  std::string_view field(AccountField field) const {
    return RecordList<Account>::field_of(record_, field);
  }
  std::string_view record_;
};

}  // namespace tallix
