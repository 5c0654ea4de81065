/*
 * Offers the rows of kKinds as radio buttons and turns the checked one into a kind code and
 * session type. The table's ids serve both as item ids and as group ids, so Choice finds the row
 * again by the checked id.
 */
#include "commands/ui/program_type_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "commands/command_records.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"
#include "uikit/place_dialog.h"

namespace vyx {

ProgramTypeDialog::ProgramTypeDialog(std::string_view program, QWidget& owner) : QDialog(&owner) {
  setWindowTitle(QStringLiteral("VYX V7.5c Program type"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("The program could not be started. What kind of program is it?"), this));
  layout->addWidget(WithItemId(new QLabel(DisplayText(program), this), kProgramName));
  group_ = new QButtonGroup(this);
  for (const Kind& kind : kKinds) {
    auto* radio = WithItemId(new QRadioButton(QString::fromLatin1(kind.text), this), kind.id);
    group_->addButton(radio, kind.id);
    layout->addWidget(radio);
    // One button is checked from the start, so OK without a click still has a choice to return.
    if (kind.id == 15003) radio->setChecked(true);
  }
  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  buttons.Cancel(kCancelButton);
  layout->addWidget(buttons.Box());
  adjustSize();
  PlaceDialog(*this, owner, PlaceHow::CentreOnWindow);
}

ProgramTypeChoice ProgramTypeDialog::Choice() const {
  for (const Kind& kind : kKinds) {
    // For example, 15005 gives kind 999 and session type 4, while 15009 and 15010 both give 4096
    // and 7.
    if (kind.id == group_->checkedId()) return ProgramTypeChoice{kind.kind, kind.session_type};
  }
  return ProgramTypeChoice{};
}

}  // namespace vyx
