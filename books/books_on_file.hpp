#pragma once

namespace tallix {

class Storage;

// Whether set-up has written the books: a master file holding at least one
// byte. Nothing is created.
bool books_on_file(Storage& storage);

}  // namespace tallix
