#pragma once

namespace tallix {

class Console;

// The three ways out of the no-such-account dialogue.
enum class DialogueAnswer {
  kLeaveToMenu,  // Esc: the transaction is abandoned, back to the menu
  kTryAgain,     // Enter: the same account is asked for again
  kEndProgram,   // any other key: the program ends, no main menu
};

// Tells the user that no account has the number typed, beeps, waits for a
// key and erases the message again. On Esc the screen is cleared and the
// normal colours set, ready for the re-start point.
DialogueAnswer no_such_account_dialogue(Console& console);

}  // namespace tallix
