#pragma once

#include <string>
#include <string_view>

namespace tallix {

class Console;

// Whether the line input adds "? " after its prompt.
enum class QuestionMark { kAdd, kNone };

// The line input with a text target: the answer's leading blanks skipped, a
// quoted text or the text up to a comma, trailing blanks dropped. Anything
// left over after the item is "?Redo from start" and the question again.
std::string line_input_text(Console& console, std::string_view prompt,
                            QuestionMark question_mark = QuestionMark::kAdd);

// The line input with a number target, read with the text-to-number rules.
float line_input_number(Console& console, std::string_view prompt,
                        QuestionMark question_mark = QuestionMark::kAdd);

// The raw line as typed, with the full editing keys; Ctrl-Break throws
// BreakStop. The pieces above convert it.
std::string read_line(Console& console);

}  // namespace tallix
