/*
 * Moves one text string between its entry fields and the TextSearch record. ReadTextString is the
 * main path: an empty field clears the string, any other text goes in together with its options
 * and replacement. ToggleHex rewrites both fields in the other form and then reads them through
 * the same path, and CheckReplacement checks the record before a search goes on.
 */
#include "text/ui/string_fields.h"

#include <QCheckBox>
#include <QLineEdit>

#include "platform/ascii_upper.h"
#include "settings/common_routines.h"
#include "text/string_codec.h"
#include "text/string_rules.h"
#include "uikit/dialog_context.h"
#include "uikit/display_text.h"

namespace vyx {
namespace {

constexpr int kTextFieldChars = 1000;  // string 1 and replacements, typed as text

// A box that the field set lacks counts as not checked.
bool Checked(const QCheckBox* box) { return box && box->isChecked(); }

std::size_t HexBytesMax(std::size_t index) { return TextSearch::HexMax(index); }

}  // namespace

int TextFieldLimit(std::size_t index, bool hex) {
  if (hex) return static_cast<int>(TextSearch::TextMax(index));
  return index == 0 ? kTextFieldChars : static_cast<int>(kFurtherTextMax);
}

void ReadStringOptions(DialogContext& m, std::size_t i, const StringFields& f) {
  const StringOptions chosen{.case_sensitive = Checked(f.case_sensitive),
                             .word = Checked(f.word),
                             .all = Checked(f.all),
                             .negate = Checked(f.negate),
                             .hex = Checked(f.hex),
                             .special = Checked(f.special)};
  SetStringOptions(m.state().text_search, i, chosen, m.start_of_line, m.end_of_line);
}

void ReadReplacement(DialogContext& m, std::size_t i, const StringFields& f) {
  m.state().text_search.SetReplacement(i, FieldBytes(f.replacement->text()));
}

void ReadTextString(DialogContext& m, std::size_t i, const StringFields& f) {
  TextSearch& ts = m.state().text_search;
  const std::string text = FieldBytes(f.text->text());
  // The option boxes are not read for an empty field; a caller that wants them in the record calls
  // ReadStringOptions itself.
  if (text.empty()) {
    ts.ClearString(i);
    ts.special[i] = 0;
    m.EnableStringOptions(i, false);
    return;
  }
  ReadStringOptions(m, i, f);
  m.EnableStringOptions(i, true);
  ts.SetText(i, text, m.start_of_line, m.end_of_line);
  ReadReplacement(m, i, f);
}

void ToggleHex(DialogContext& m, std::size_t i, const StringFields& f) {
  TextSearch& ts = m.state().text_search;
  const bool hex = f.hex->isChecked();
  std::string text = FieldBytes(f.text->text());
  std::string replacement = FieldBytes(f.replacement->text());
  if (hex) {
    text = BytesToHexDigits(text, TextSearch::TextMax(i));
    replacement = BytesToHexDigits(replacement, kReplacementMax);
  } else {
    // The limit here counts bytes, not digits: 6162 is four digits but two bytes, ab.
    text = HexDigitsToText(text, HexBytesMax(i));
    replacement = HexDigitsToText(replacement, kReplacementHexMax);
  }
  // The limits are set before the texts, because setText cuts what exceeds the limit in force. The
  // old contents have been copied by then, so a smaller limit cannot cut them first.
  f.text->setMaxLength(TextFieldLimit(i, hex));
  f.replacement->setMaxLength(hex ? static_cast<int>(kReplacementMax) : kTextFieldChars);
  f.text->setText(FieldText(text));
  f.replacement->setText(FieldText(replacement));
  ReadTextString(m, i, f);  // the record takes the rewritten texts and the options
  // Comes after ReadTextString, which writes the option flags again from the boxes.
  ts.case_sensitive[i] = hex ? 1 : 0;
}

bool CheckReplacement(DialogContext& m, std::size_t first, std::size_t last) {
  // What "Regular expr.?" means comes from the working options in force.
  TextSearch& ts = m.state().text_search;
  // CheckStrings is handed only the record, so the options have to be copied into it first.
  ts.special_regex = m.state().options.regular_expressions != 0 ? 1 : 0;
  ts.regex_utf8 = m.state().options.regex_utf8 != 0 ? 1 : 0;
  const std::optional<StringRefusal> refused = CheckStrings(ts, first, last);
  if (!refused) return true;
  ErrorBox(refused->message);
  return false;
}

}  // namespace vyx
