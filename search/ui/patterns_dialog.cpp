/*
 * Edits the further file patterns and decides whether they are in use. Pattern texts and the box
 * state reach the PatternSet record on OK, but Evaluate updates the active flag and the menu marks
 * whenever a field is finished or the box is clicked, and Clear empties the record at once.
 */
#include "search/ui/patterns_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "platform/ascii_upper.h"
#include "records/request_records.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"

namespace vyx {

PatternsDialog::PatternsDialog(DialogContext& m, QWidget& owner) : QDialog(&owner), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c More DOS patterns"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  const PatternSet& patterns = m_.state().patterns;
  for (std::size_t k = 0; k < fields_.size(); ++k) {
    // Field k holds pattern kFirst + k: k 0 is pattern 2 with item id 7000, k 1 is pattern 3 with
    // 7004.
    const int n = PatternSet::kFirst + static_cast<int>(k);
    QLineEdit* field = WithItemId(new QLineEdit(this), kPatternFields[k]);
    field->setMaxLength(static_cast<int>(kFurtherPatternMax));
    field->setText(FieldText(patterns.Pattern(n)));
    form->addRow(QStringLiteral("Pattern %1:").arg(n), field);
    // setText does not emit editingFinished, so Evaluate cannot run here while later fields and
    // the box are still null.
    connect(field, &QLineEdit::editingFinished, this, &PatternsDialog::Evaluate);
    fields_[k] = field;
  }
  layout->addLayout(form);
  use_ = WithItemId(new QCheckBox(QStringLiteral("Use patterns 2-5"), this), kUseBox);
  use_->setChecked(patterns.box_state == 1);
  layout->addWidget(use_);

  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  auto* clear = buttons.Reset(kClearButton, QStringLiteral("Clear"));
  layout->addWidget(buttons.Box());
  connect(clear, &QPushButton::clicked, this, &PatternsDialog::Clear);
  connect(use_, &QCheckBox::clicked, this, &PatternsDialog::Evaluate);

  // Sets just the enabled state; calling Evaluate instead would change the active flag merely by
  // opening the dialog.
  use_->setEnabled(std::any_of(fields_.begin(), fields_.end(), [](const QLineEdit* f) { return !f->text().isEmpty(); }));
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
}

void PatternsDialog::Evaluate() {
  const bool any = std::any_of(fields_.begin(), fields_.end(), [](const QLineEdit* f) { return !f->text().isEmpty(); });
  // Disabling keeps the check mark, so a checked box takes effect again once a field holds text.
  use_->setEnabled(any);
  // Unchecking "use" while a field holds text leaves the patterns as they
  // were; only empty fields switch them off.
  PatternSet& patterns = m_.state().patterns;
  if (!any) {
    patterns.active = 0;
  } else if (use_->isChecked()) {
    patterns.active = 1;
  }
  m_.UpdateMenuChecks();
}

void PatternsDialog::accept() {
  Evaluate();  // also when OK comes by Enter from a field that never lost the focus
  PatternSet& patterns = m_.state().patterns;
  for (std::size_t k = 0; k < fields_.size(); ++k) {
    const std::string upper = UpperAscii(FieldBytes(fields_[k]->text()));
    fields_[k]->setText(FieldText(upper));
    // An empty field is stored as well, replacing the former pattern with an empty one.
    patterns.SetPattern(PatternSet::kFirst + static_cast<int>(k), upper);
  }
  // Separate from active: with text present and the box unchecked, this becomes 0 while active
  // keeps its former value.
  patterns.box_state = use_->isChecked() ? 1 : 0;
  m_.UpdateMenuChecks();
  QDialog::accept();
}

// Neither clearing a field nor setChecked triggers Evaluate, so the enabled state, the active flag
// and the menu marks are all set here.
void PatternsDialog::Clear() {
  PatternSet& patterns = m_.state().patterns;
  for (std::size_t k = 0; k < fields_.size(); ++k) {
    fields_[k]->clear();
    patterns.SetPattern(PatternSet::kFirst + static_cast<int>(k), {});
  }
  use_->setChecked(false);
  use_->setEnabled(false);
  patterns.active = 0;
  patterns.box_state = 0;
  m_.UpdateMenuChecks();
}

}  // namespace vyx
