#pragma once

// The records of the data files byte by byte now come from the one builder
// of books; this name stays for the tests that include it.

#include "support/book_builder.hpp"
