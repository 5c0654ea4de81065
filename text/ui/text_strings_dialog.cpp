/*
 * Edits text strings 2-5 with their options, joins and replacements, in the TextSearch record that
 * string 1 of the main window uses too. The constructor builds the controls, reads string 1, shows
 * the record and connects the signals. From then on a finished field or a Hex click goes into the
 * record at once, while EnableOptions keeps a string's boxes consistent with its text. accept()
 * reads all the strings again and checks the replacements before closing, and Clear empties both
 * the record and the controls, string 1 included.
 */
#include "text/ui/text_strings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "records/text_search.h"
#include "settings/metacharacters.h"
#include "text/string_rules.h"
#include "uikit/colour_check_box.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"
#include "uikit/fixed_font.h"
#include "uikit/ud_hex.h"

namespace vyx {
namespace {

// Most characters the fields of strings 2-5 take as text; in hex form they
// take the digits of as many bytes as the record holds.
constexpr int kFieldChars = 259;

// Sets a field's limit without cutting what it already holds.
void SetFieldLimit(QLineEdit& field, int limit) {
  // setMaxLength would cut a longer text: with limit 259 and 300 characters in the field, the
  // limit becomes 300.
  field.setMaxLength(std::max(limit, static_cast<int>(field.text().size())));
}

void ShowText(QLineEdit& field, const std::string& bytes, int limit) {
  field.setMaxLength(std::max(limit, static_cast<int>(bytes.size())));
  field.setText(FieldText(bytes));
}

int TextLimit(std::size_t index, bool hex) { return hex ? TextFieldLimit(index, true) : kFieldChars; }
int ReplacementLimit(bool hex) { return hex ? static_cast<int>(kReplacementMax) : kFieldChars; }

// The option boxes of string index from the record.
void ShowOptions(const TextSearch& ts, std::size_t i, const StringFields& f) {
  f.case_sensitive->setChecked(ts.case_sensitive[i] == 1);
  f.all->setChecked(ts.all[i] == 1);
  f.hex->setChecked(ts.hex[i] == 1);
  f.negate->setChecked(ts.negate[i] == 1);
  f.word->setChecked(ts.word[i] == 1);
  f.special->setChecked(ts.special[i] == 1);
}

// Unchecks every option box of a string and empties its fields.
void ClearControls(const StringFields& f) {
  for (QCheckBox* box : {f.case_sensitive, f.word, f.all, f.negate, f.hex, f.special}) box->setChecked(false);
  f.text->clear();
  f.replacement->clear();
}

// Clears the options of string index in the record and empties the string.
void ClearRecord(TextSearch& ts, std::size_t i) {
  ts.case_sensitive[i] = 0;
  ts.all[i] = 0;
  ts.hex[i] = 0;
  ts.negate[i] = 0;
  ts.word[i] = 0;
  ts.special[i] = 0;
  ts.ClearString(i);
}

}  // namespace

TextStringsDialog::TextStringsDialog(DialogContext& m, QWidget& owner) : QDialog(&owner), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c Text strings 2-5"));
  BuildControls();
  // What is typed in string 1 counts even when its field still has the focus.
  ReadTextString(m_, 0, m_.String1Fields());
  // Has to follow the reading of string 1, because it sets that string's boxes from the record as
  // well.
  ShowRecord();
  ShowMetaCharacterTable();
  // Runs after ShowRecord, whose texts it empties again in the exclusive modes.
  LockForExclusiveModes();
  // Connected last, so that filling the fields above does not run the textChanged handler.
  for (std::size_t i = kFirst; i < kLast; ++i) ConnectNotifications(i);
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
}

void TextStringsDialog::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const char* headers[] = {"Text string", "Replace by", "Case sensitive?", "Word?",
                           "All occurences?", "Not", "Regular expr.?", "Hex?"};
  for (int col = 0; col < 8; ++col) {
    grid->addWidget(new QLabel(QString::fromLatin1(headers[col]), this), 0, col + 3, Qt::AlignCenter);
  }
  for (std::size_t i = kFirst; i < kLast; ++i) {
    const int k = static_cast<int>(i - kFirst);  // 0 for string 2
    const int row = k + 1;
    StringFields& f = FieldsOf(i);
    grid->addWidget(new QLabel(QStringLiteral("String %1:").arg(k + 2), this), row, 0);
    and_[k] = WithItemId(new QRadioButton(QStringLiteral("AND"), this), kAndButton + k);
    or_[k] = WithItemId(new QRadioButton(QStringLiteral("OR"), this), kOrButton + k);
    auto* join = new QButtonGroup(this);  // each string's pair excludes only itself
    join->addButton(and_[k]);
    join->addButton(or_[k]);
    grid->addWidget(and_[k], row, 1);
    grid->addWidget(or_[k], row, 2);
    // Both fields take only hex digits while the string's "Hex" box is checked.
    const auto hex_mode = [&f] { return f.hex && f.hex->isChecked(); };
    // The Hex box is created after the two fields, which is why hex_mode tests its pointer first.
    f.text = WithItemId(new UDHex(hex_mode, this), kStringField + k);
    f.replacement = WithItemId(new UDHex(hex_mode, this), kReplacementField + k);
    f.text->setMinimumWidth(180);
    f.replacement->setMinimumWidth(180);
    grid->addWidget(f.text, row, 3);
    grid->addWidget(f.replacement, row, 4);
    // The order has to match box_ids and the headers from index 2 on: box 4, special, gets
    // headers[6] and column 9, under "Regular expr.?".
    QCheckBox** boxes[] = {&f.case_sensitive, &f.word, &f.all, &f.negate, &f.special, &f.hex};
    const int box_ids[] = {kCaseBox, kWordBox, kAllBox, kNotBox, kSpecialBox, kHexBox};
    for (int b = 0; b < 6; ++b) {
      *boxes[b] = WithItemId(new QCheckBox(this), box_ids[b] + k);
      (*boxes[b])->setToolTip(box_ids[b] == kSpecialBox
                                  ? QStringLiteral("Regular expr.?: VYX wildcards (the metacharacters below), "
                                                   "not regular expressions")
                                  : QString::fromLatin1(headers[b + 2]));
      grid->addWidget(*boxes[b], row, b + 5, Qt::AlignCenter);
    }
  }
  layout->addLayout(grid);

  use_ = WithItemId(new QCheckBox(QStringLiteral("Use strings 2-5"), this), kUseBox);
  layout->addWidget(use_);

  auto* table_box = new QGroupBox(QStringLiteral("Metacharacters"), this);
  auto* table_layout = new QVBoxLayout(table_box);
  QFont fixed = FixedWidthFont();
  for (std::size_t k = 0; k < table_.size(); ++k) {
    table_[k] = WithItemId(new QLabel(table_box), kTableLines[k]);
    table_[k]->setFont(fixed);
    table_layout->addWidget(table_[k]);
  }
  layout->addWidget(table_box);

  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  buttons.Cancel(kCancelButton);
  auto* clear = buttons.Reset(kClearButton, QStringLiteral("Clear"));
  connect(clear, &QPushButton::clicked, this, &TextStringsDialog::Clear);
  // setChecked does not emit clicked, so code that sets the box calls ColourCheckBox itself.
  connect(use_, &QCheckBox::clicked, this, [this] { ColourCheckBox(*use_); });
  layout->addWidget(buttons.Box());
}

// Lets the user's changes to string i reach the record and the enabled state of its controls. The
// lambdas keep references to the fields and the record, so both have to outlive the connections.
void TextStringsDialog::ConnectNotifications(std::size_t i) {
  StringFields& f = FieldsOf(i);
  TextSearch& ts = m_.state().text_search;
  connect(f.case_sensitive, &QCheckBox::clicked, this, [this, i] { EnableOptions(i); });
  connect(f.special, &QCheckBox::clicked, this, [this, &ts, &f, i](bool on) {
    // A hex string is never a pattern, whatever the box says.
    ts.special[i] = on && !f.hex->isChecked() ? 1 : 0;
    ts.UpdateLineAnchors(i, m_.start_of_line, m_.end_of_line);
    EnableOptions(i);
  });
  connect(f.text, &QLineEdit::editingFinished, this, [this, &f, i] {
    ReadTextString(m_, i, f);
    EnableOptions(i);
  });
  // The options follow the text as it is typed, so that Tab reaches the
  // replacement of a string just typed; the record takes it on focus loss.
  connect(f.text, &QLineEdit::textChanged, this, [this, i] {
    EnableOptions(i);
    UpdateUseBox();
  });
  connect(f.replacement, &QLineEdit::editingFinished, this, [this, &f, i] { ReadReplacement(m_, i, f); });
  connect(f.hex, &QCheckBox::clicked, this, [this, &f, i](bool hex) {
    // Rewrites the fields and sets its own limits first; the two calls below then apply this
    // dialog's limits without cutting the rewritten texts.
    ToggleHex(m_, i, f);
    SetFieldLimit(*f.text, TextLimit(i, hex));
    SetFieldLimit(*f.replacement, ReplacementLimit(hex));
    EnableOptions(i);
  });
}

void TextStringsDialog::ShowRecord() {
  const TextSearch& ts = m_.state().text_search;
  const StringFields one = m_.String1Fields();
  ShowOptions(ts, 0, one);
  m_.EnableStringOptions(0, ts.in_use[0] == 1);
  for (std::size_t i = kFirst; i < kLast; ++i) {
    const std::size_t k = i - kFirst;
    const StringFields& f = FieldsOf(i);
    const bool hex = ts.hex[i] == 1;
    ShowOptions(ts, i, f);
    ShowText(*f.text, ts.text[i], TextLimit(i, hex));
    ShowText(*f.replacement, ts.replacement[i], ReplacementLimit(hex));
    (ts.join_operator[i] == kJoinAnd ? and_[k] : or_[k])->setChecked(true);
    EnableOptions(i);
  }
  use_->setChecked(ts.more_strings_on == 1);
  ColourCheckBox(*use_);
  UpdateUseBox();
}

void TextStringsDialog::ShowMetaCharacterTable() {
  MetaCharacters& set = m_.session.metacharacters;
  // Opening this dialog also brings the session's set and the two line anchors in line with the
  // profile, so the table shows the characters that later reads anchor with.
  LoadMetaCharacters(m_.profile, set);
  m_.start_of_line = set[MetaRole::StartOfLine];
  m_.end_of_line = set[MetaRole::EndOfLine];
  const auto lines = MetaCharacterTableLines(set);
  for (std::size_t k = 0; k < table_.size(); ++k) table_[k]->setText(DisplayText(lines[k].text));
}

void TextStringsDialog::LockForExclusiveModes() {
  if (m_.session.duplicates.on == 0 && m_.state().extremes.on == 0) return;
  // Text strings cannot be used in the duplicate and N-extreme modes.
  for (std::size_t i = kFirst; i < kLast; ++i) {
    StringFields& f = FieldsOf(i);
    f.text->clear();
    f.text->setEnabled(false);
    f.replacement->clear();
    // clear() does not raise editingFinished, so the record has to be emptied here.
    m_.state().text_search.ClearString(i);
    EnableOptions(i);
  }
  UpdateUseBox();
}

// Derives the enabled state of string i's controls from its text and boxes, so it has to run after
// a change to them. i runs from kFirst to kLast - 1; string 1 goes through m_.EnableStringOptions
// instead, as i - kFirst would wrap around for it.
void TextStringsDialog::EnableOptions(std::size_t i) {
  const std::size_t k = i - kFirst;
  const StringFields& f = FieldsOf(i);
  const bool enabled = !f.text->text().isEmpty();
  for (QWidget* w : std::initializer_list<QWidget*>{f.word, f.all, f.negate, f.replacement, and_[k], or_[k]}) {
    w->setEnabled(enabled);
  }
  const bool hex = f.hex->isChecked();
  if (hex) {
    // ToggleHex marks a hex string as case-sensitive in the record, so ShowOptions may have ticked
    // this box. Left ticked, it would disable the Hex box below, and the string could not be
    // turned back into text.
    f.case_sensitive->setChecked(false);
    f.special->setChecked(false);
  }
  f.case_sensitive->setEnabled(enabled && !hex);
  f.special->setEnabled(enabled && !hex);
  // The exclusion works in both directions: Hex is offered only while neither of the other two is
  // ticked.
  f.hex->setEnabled(enabled && !f.case_sensitive->isChecked() && !f.special->isChecked());
}

void TextStringsDialog::UpdateUseBox() {
  bool any = false;
  for (const StringFields& f : fields_) any = any || !f.text->text().isEmpty();
  // The user can switch strings 2-5 on only while at least one of them has text.
  use_->setEnabled(any);
}

// Reads string 1 and then strings 2-5 into the record before the replacements are checked. If one
// is refused the dialog stays open, but the record already holds what was read.
void TextStringsDialog::accept() {
  TextSearch& ts = m_.state().text_search;
  const auto read = [this](std::size_t i, const StringFields& f) {
    ReadStringOptions(m_, i, f);  // also for an empty string: its flags follow the boxes
    ReadTextString(m_, i, f);
  };
  read(0, m_.String1Fields());
  for (std::size_t i = kFirst; i < kLast; ++i) {
    const std::size_t k = i - kFirst;
    SetStringJoin(ts, i, and_[k]->isChecked() ? kJoinAnd : kJoinOr);
    read(i, FieldsOf(i));
    EnableOptions(i);
  }
  ts.more_strings_on = use_->isChecked() ? 1 : 0;
  m_.UpdateMenuChecks();
  // With strings 2-5 switched off, their replacements do not hold up OK.
  if (ts.more_strings_on == 1 && !CheckReplacement(m_, kFirst, kLast)) return;
  QDialog::accept();
}

void TextStringsDialog::Clear() {
  TextSearch& ts = m_.state().text_search;
  const StringFields one = m_.String1Fields();
  ClearControls(one);
  // The hex form may have changed the limits, so they go back to those for text.
  one.text->setMaxLength(TextFieldLimit(0, false));
  one.replacement->setMaxLength(TextFieldLimit(0, false));
  ClearRecord(ts, 0);
  m_.EnableStringOptions(0, false);
  for (std::size_t i = kFirst; i < kLast; ++i) {
    const std::size_t k = i - kFirst;
    const StringFields& f = FieldsOf(i);
    // setChecked does not emit clicked, so the handlers that write the flags do not run;
    // ClearRecord below resets them.
    ClearControls(f);
    f.text->setMaxLength(TextLimit(i, false));
    f.replacement->setMaxLength(ReplacementLimit(false));
    ClearRecord(ts, i);
    or_[k]->setChecked(true);
    SetStringJoin(ts, i, kJoinOr);
    EnableOptions(i);
  }
  use_->setChecked(false);
  ts.more_strings_on = 0;
  ColourCheckBox(*use_);
  UpdateUseBox();
  m_.UpdateMenuChecks();  // strings 2-5 are off from now on, whatever follows
}

}  // namespace vyx
