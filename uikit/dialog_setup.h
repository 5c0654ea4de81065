// What every dialog of the program sets up the same way: the row of
// buttons at its foot (OK, Clear, Cancel and the like, each with its item
// id), F1 for the dialog's help panel, and its place over the window that
// opened it.
//
//   ButtonRow buttons(*this);
//   buttons.Ok(kOkButton);
//   connect(buttons.Reset(kClearButton, QStringLiteral("Clear")), &QPushButton::clicked, this, &MyDialog::Clear);
//   buttons.Cancel(kCancelButton);
//   layout->addWidget(buttons.Box());
//   ...
//   SetUpDialog(*this, m_, kHelpPanel, owner);  // after the layout is complete
#pragma once

#include <QDialogButtonBox>
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace vyx {

class DialogContext;

// A dialog's button row (a QDialogButtonBox owned by the dialog). The
// buttons appear in the order they are added within each role; the row
// orders the roles as the desktop's style does.
class ButtonRow {
 public:
  explicit ButtonRow(QDialog& dialog);

  // The accepting button ("OK"): the dialog's default button; a click
  // closes the dialog with accept().
  QPushButton* Ok(int id, const QString& text = QStringLiteral("OK"));
  // The rejecting button ("Cancel", "Close"): a click closes the dialog
  // with reject().
  QPushButton* Cancel(int id, const QString& text = QStringLiteral("Cancel"));
  // A button that resets the fields ("Clear", "Reset", "Defaults"); the
  // caller connects what it does.
  QPushButton* Reset(int id, const QString& text);
  // Any other button of the row ("Font...", "Criteria..."); the caller
  // connects what it does.
  QPushButton* Action(int id, const QString& text);

  QDialogButtonBox* Box() const { return box_; }

 private:
  QPushButton* Add(int id, const QString& text, QDialogButtonBox::ButtonRole role);

  QDialog& dialog_;
  QDialogButtonBox* box_;
};

// F1 in dialog shows its help panel through m, and the dialog is placed
// centred on owner (PlaceDialog with PlaceHow::CentreOnWindow, which also
// gives it the dialog frame). Call once the controls are laid out. m must
// outlive dialog.
void SetUpDialog(QWidget& dialog, DialogContext& m, int help_panel, const QWidget& owner);

}  // namespace vyx
