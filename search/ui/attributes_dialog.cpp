/*
 * Shows the attribute requirements and their on switch as check boxes and turns them back into the
 * record. The constructor loads the widgets from the AttributeCriteria record in the dialog
 * context; only accept writes them back, so until then the widgets are the working copy.
 * Requirements lists the record's fields in box order, so box k pairs with field k in both
 * directions.
 */
#include "search/ui/attributes_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "records/request_records.h"
#include "uikit/colour_check_box.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"

namespace vyx {
namespace {

// A value other than the two named ones shows as grey, and RequirementOf turns an untouched grey
// box into kAttrEither on OK.
Qt::CheckState StateOf(int32_t requirement) {
  switch (requirement) {
    case kAttrMustBeSet: return Qt::Checked;
    case kAttrMustBeClear: return Qt::Unchecked;
    default: return Qt::PartiallyChecked;
  }
}

int32_t RequirementOf(Qt::CheckState state) {
  switch (state) {
    case Qt::Checked: return kAttrMustBeSet;
    case Qt::Unchecked: return kAttrMustBeClear;
    default: return kAttrEither;
  }
}

// The record's four requirements in the order of the boxes.
std::array<int32_t*, 4> Requirements(AttributeCriteria& a) { return {&a.read_only, &a.hidden, &a.system, &a.archive}; }

}  // namespace

AttributesDialog::AttributesDialog(DialogContext& m, QWidget& owner) : QDialog(&owner), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c Attributes"));
  auto* layout = new QVBoxLayout(this);
  on_ = WithItemId(new QCheckBox(QStringLiteral("Search by attributes"), this), kOnBox);
  layout->addWidget(on_);
  auto* group = new QGroupBox(QStringLiteral("Checked: must be set, empty: must be clear, grey: either"), this);
  auto* group_layout = new QVBoxLayout(group);
  // Must keep the order of kAttributeBoxes and Requirements; changing one alone would store a box
  // in another attribute's field.
  const char* names[] = {"Read-only", "Hidden", "System", "Archive"};
  for (std::size_t k = 0; k < boxes_.size(); ++k) {
    boxes_[k] = WithItemId(new QCheckBox(QString::fromLatin1(names[k]), group), kAttributeBoxes[k]);
    // Without this a box loaded as checked or unchecked could not be clicked to grey.
    boxes_[k]->setTristate(true);
    group_layout->addWidget(boxes_[k]);
  }
  layout->addWidget(group);

  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  auto* reset = buttons.Reset(kResetButton, QStringLiteral("Reset"));
  buttons.Cancel(kCancelButton);
  layout->addWidget(buttons.Box());
  connect(reset, &QPushButton::clicked, this, &AttributesDialog::Reset);
  connect(on_, &QCheckBox::toggled, this, [this] { ColourCheckBox(*on_); });

  AttributeCriteria& a = m_.state().attributes;
  const auto stored = Requirements(a);
  for (std::size_t k = 0; k < boxes_.size(); ++k) boxes_[k]->setCheckState(StateOf(*stored[k]));
  on_->setChecked(a.on == 1);
  // setChecked emits toggled only on a change, so a criterion that is off sends no signal and
  // needs its first colouring here.
  ColourCheckBox(*on_);
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
}

void AttributesDialog::accept() {
  AttributeCriteria& a = m_.state().attributes;
  const auto stored = Requirements(a);
  for (std::size_t k = 0; k < boxes_.size(); ++k) *stored[k] = RequirementOf(boxes_[k]->checkState());
  a.on = on_->isChecked() ? 1 : 0;
  m_.UpdateMenuChecks();
  QDialog::accept();
}

void AttributesDialog::Reset() {
  on_->setChecked(false);
  for (QCheckBox* box : boxes_) box->setCheckState(Qt::PartiallyChecked);
}

}  // namespace vyx
