#include "text/ui/string_fields.h"

#include "text/replacement_check.h"

#include <QCheckBox>
#include <QLineEdit>

#include "search/ascii_upper.h"
#include "settings/common_routines.h"
#include "uikit/display_text.h"
#include "uikit/dialog_context.h"
#include "text/string_codec.h"
#include "text/replacement_check.h"

namespace vyx {
namespace {

constexpr int kTextFieldChars = 1000;  // string 1 and replacements, typed as text

int Checked(const QCheckBox* box) { return box && box->isChecked() ? 1 : 0; }

std::size_t HexBytesMax(std::size_t index) { return TextSearch::HexMax(index); }

}  // namespace

int TextFieldLimit(std::size_t index, bool hex) {
  if (hex) return static_cast<int>(TextSearch::TextMax(index));
  return index == 0 ? kTextFieldChars : static_cast<int>(kFurtherTextMax);
}

void ReadStringOptions(DialogContext& m, std::size_t i, const StringFields& f) {
  TextSearch& ts = m.state().text_search;
  ts.hex[i] = Checked(f.hex);
  ts.word[i] = Checked(f.word);
  ts.all[i] = Checked(f.all);
  ts.negate[i] = Checked(f.negate);
  ts.case_sensitive[i] = ts.hex[i] == 1 ? 1 : Checked(f.case_sensitive);
  ts.special[i] = ts.hex[i] == 1 ? 0 : Checked(f.special);
  ts.UpdateLineAnchors(i, m.start_of_line, m.end_of_line);
}

void ReadReplacement(DialogContext& m, std::size_t i, const StringFields& f) {
  m.state().text_search.SetReplacement(i, FieldBytes(f.replacement->text()));
}

void ReadTextString(DialogContext& m, std::size_t i, const StringFields& f) {
  TextSearch& ts = m.state().text_search;
  const std::string text = FieldBytes(f.text->text());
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
    text = HexDigitsToText(text, HexBytesMax(i));
    replacement = HexDigitsToText(replacement, kReplacementHexMax);
  }
  f.text->setMaxLength(TextFieldLimit(i, hex));
  f.replacement->setMaxLength(hex ? static_cast<int>(kReplacementMax) : kTextFieldChars);
  f.text->setText(FieldText(text));
  f.replacement->setText(FieldText(replacement));
  ReadTextString(m, i, f);  // the record takes the rewritten texts and the options
  ts.case_sensitive[i] = hex ? 1 : 0;
}

bool CheckReplacement(DialogContext& m, std::size_t first, std::size_t last) {
  const TextSearch& ts = m.state().text_search;
  const std::optional<std::size_t> endless = EndlessReplacement(ts, first, last);
  if (!endless) return true;
  ErrorBox(EndlessReplacementMessage(ts, *endless));
  return false;
}

}  // namespace vyx
