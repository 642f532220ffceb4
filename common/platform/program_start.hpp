#pragma once

#include <string>
#include <string_view>

namespace tallix {

// The executable for a program name, looked for in the folder of the running
// program's own executable; the name is matched without case and without
// its ".exe". A missing program is the error stop "File not found".
std::string find_program(std::string_view program_name);

// Replaces the running process with the program; returns only if that
// failed, with the operating system's error number.
int start_program(const std::string& path);

}  // namespace tallix
