// Text string 1 of the main window (and, through the text strings dialog,
// strings 2-5): reading the fields and option boxes into the TextSearch
// record, switching between text and hexadecimal, and refusing a
// replacement that contains its own search string again.
#pragma once

#include <cstddef>

#include "uikit/string_field_set.h"

namespace vyx {

class DialogContext;

// Most characters the text field of string index takes in text and in hex form.
int TextFieldLimit(std::size_t index, bool hex);

// The option boxes into the record, by the string rules (a hex string is
// always case-sensitive and never a pattern).
void ReadStringOptions(DialogContext& m, std::size_t index, const StringFields& f);

// Reads string index and its options and replacement into the record. A
// text enables the string's options and makes it active; an empty field
// clears the string with its replacement and disables its options.
void ReadTextString(DialogContext& m, std::size_t index, const StringFields& f);

// Reads the replacement field into the record (active when not empty).
void ReadReplacement(DialogContext& m, std::size_t index, const StringFields& f);

// Follows the "Hex?" box: on, both fields are rewritten as two upper-case
// hex digits per byte and the string becomes case-sensitive; off, the digits
// are turned back into text (up to the first zero byte) and the string is no
// longer case-sensitive. The record takes the rewritten texts.
void ToggleHex(DialogContext& m, std::size_t index, const StringFields& f);

// The check of strings first..last-1 by the string rules: a string whose
// replacement holds it again is refused with a message. True when the
// search may go on.
bool CheckReplacement(DialogContext& m, std::size_t first, std::size_t last);

}  // namespace vyx
