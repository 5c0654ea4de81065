#include "search/ui/attributes_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "uikit/colour_check_box.h"
#include "uikit/dialog_items.h"
#include "search/request_records.h"
#include "uikit/dialog_context.h"
#include "uikit/place_dialog.h"

namespace vyx {
namespace {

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
  const char* names[] = {"Read-only", "Hidden", "System", "Archive"};
  for (std::size_t k = 0; k < boxes_.size(); ++k) {
    boxes_[k] = WithItemId(new QCheckBox(QString::fromLatin1(names[k]), group), kAttributeBoxes[k]);
    boxes_[k]->setTristate(true);
    group_layout->addWidget(boxes_[k]);
  }
  layout->addWidget(group);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = WithItemId(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), kOkButton);
  auto* reset = WithItemId(buttons->addButton(QStringLiteral("Reset"), QDialogButtonBox::ResetRole), kResetButton);
  auto* cancel =
      WithItemId(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), kCancelButton);
  ok->setDefault(true);
  layout->addWidget(buttons);
  connect(ok, &QPushButton::clicked, this, &AttributesDialog::accept);
  connect(reset, &QPushButton::clicked, this, &AttributesDialog::Reset);
  connect(cancel, &QPushButton::clicked, this, &AttributesDialog::reject);
  connect(on_, &QCheckBox::toggled, this, [this] { ColourCheckBox(*on_); });

  AttributeCriteria& a = m_.state().attributes;
  const auto stored = Requirements(a);
  for (std::size_t k = 0; k < boxes_.size(); ++k) boxes_[k]->setCheckState(StateOf(*stored[k]));
  on_->setChecked(a.on == 1);
  ColourCheckBox(*on_);
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] { m_.ShowHelp(kHelpPanel); });
  adjustSize();
  PlaceDialog(*this, owner, PlaceHow::CentreOnWindow);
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
