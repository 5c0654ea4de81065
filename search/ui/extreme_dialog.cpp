/*
 * Edits the choice of extreme files: a count N, the kind and an on switch. The constructor copies
 * the ExtremeFiles record into the widgets and accept copies them back, both pairing box k with
 * the field Kinds lists at k. The click handlers keep the kinds exclusive while the user works.
 */
#include "search/ui/extreme_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "presentation/ui/search_criteria_dialog.h"
#include "records/request_records.h"
#include "uikit/colour_check_box.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"

namespace vyx {
namespace {

// The record's four kinds in the order of the boxes.
std::array<int16_t*, 4> Kinds(ExtremeFiles& e) { return {&e.smallest, &e.largest, &e.oldest, &e.newest}; }

}  // namespace

ExtremeDialog::ExtremeDialog(DialogContext& m, QWidget& owner) : QDialog(&owner), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c N smallest, largest, oldest, newest files"));
  auto* layout = new QVBoxLayout(this);
  on_ = WithItemId(new QCheckBox(QStringLiteral("List only the N extreme files"), this), kOnBox);
  layout->addWidget(on_);

  auto* group = new QGroupBox(QStringLiteral("Files"), this);
  auto* form = new QFormLayout(group);
  count_ = WithItemId(new QSpinBox(group), kCountSpin);
  // Has to come before the stored count is set: a QSpinBox clamps values to its range, which ends
  // at 99 by default.
  count_->setRange(0, kExtremeCountMax);
  form->addRow(QStringLiteral("N:"), count_);
  const char* names[] = {"smallest", "largest", "oldest", "newest"};
  const int ids[] = {kSmallestBox, kLargestBox, kOldestBox, kNewestBox};
  for (std::size_t k = 0; k < kinds_.size(); ++k) {
    kinds_[k] = WithItemId(new QCheckBox(QString::fromLatin1(names[k]), group), ids[k]);
    form->addRow(kinds_[k]);
    // One kind at a time: checking one unchecks the others.
    connect(kinds_[k], &QCheckBox::clicked, this, [this, k](bool checked) {
      // Unchecking the chosen kind leaves none checked, and accept then stores 0 for all four.
      if (!checked) return;
      for (std::size_t other = 0; other < kinds_.size(); ++other) {
        // setChecked does not emit clicked, so this handler is not entered again for the other
        // boxes.
        if (other != k) kinds_[other]->setChecked(false);
      }
    });
  }
  layout->addWidget(group);

  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  buttons.Cancel(kCancelButton);
  auto* criteria = buttons.Action(kCriteriaButton, QStringLiteral("Criteria..."));
  layout->addWidget(buttons.Box());
  connect(criteria, &QPushButton::clicked, this, [this] {
    // Runs modally above this dialog; what was chosen here is still only in the widgets meanwhile.
    SearchCriteriaDialog dialog(m_, *this);
    dialog.exec();
  });
  connect(on_, &QCheckBox::toggled, this, [this] { ColourCheckBox(*on_); });

  ExtremeFiles& e = m_.state().extremes;
  const auto stored = Kinds(e);
  // Just the value 1 counts as checked; a stored 2 would show unchecked and become 0 on OK.
  for (std::size_t k = 0; k < kinds_.size(); ++k) kinds_[k]->setChecked(*stored[k] == 1);
  count_->setValue(e.count);
  on_->setChecked(e.on == 1);
  ColourCheckBox(*on_);
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
}

void ExtremeDialog::accept() {
  ExtremeFiles& e = m_.state().extremes;
  const auto stored = Kinds(e);
  for (std::size_t k = 0; k < kinds_.size(); ++k) *stored[k] = kinds_[k]->isChecked() ? 1 : 0;
  e.on = on_->isChecked() ? 1 : 0;
  e.count = count_->value();
  m_.UpdateMenuChecks();
  // Runs after the record is written because it passes the new on value, false included, so
  // switching the mode off reaches the lock too.
  m_.LockTextStrings(e.on != 0);
  QDialog::accept();
}

}  // namespace vyx
