#pragma once

// Running the accounting tools on an export and reading what they print.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tallix::testing {

struct ToolOutput {
  std::string text;
  int status = -1;
};

// A shell command's standard output and exit status; its errors go where
// the test's own go.
inline ToolOutput run_tool_output_only(const std::string& command) {
  ToolOutput output;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    output.text.append(buffer.data(), got);
  }
  const int status = ::pclose(pipe);
  output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

// A shell command's standard output and exit status (its errors joined).
inline ToolOutput run_tool(const std::string& command) {
  return run_tool_output_only(command + " 2>&1");
}

inline std::vector<std::string> output_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The fields of one CSV row, quotes undone.
inline std::vector<std::string> csv_row_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool in_quotes = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (in_quotes) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        in_quotes = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      in_quotes = true;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

// The text without the blanks before and after it.
inline std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// A tool's amount ("$-12.500", "-$12.500", "0", "") as our money text in
// three places ("-12.500", "0.000").
inline std::string three_places(std::string text) {
  text = trimmed(std::move(text));
  const std::size_t dollar = text.find('$');
  if (dollar != std::string::npos) text.erase(dollar, 1);
  if (text.empty() || text == "0") return "0.000";
  return text;
}

}  // namespace tallix::testing
