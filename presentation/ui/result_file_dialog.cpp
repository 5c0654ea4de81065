/*
 * Asks for the name of a results file and writes the output list into it. The field starts with
 * the name remembered in the profile; Browse or typing changes it, and Write checks it, remembers
 * it and hands it to WriteResultFile. Editing and help are left to the two callbacks given by the
 * caller, either of which may be empty.
 */
#include "presentation/ui/result_file_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include "uikit/dialog_items.h"
#include "uikit/square_button.h"
#include "platform/sysinfo.h"
#include "platform/user_dirs.h"
#include "presentation/result_file.h"
#include "settings/common_routines.h"
#include "settings/profile_access.h"
#include "settings/profile_keys.h"
#include "settings/profile_settings.h"
#include "uikit/dialog_context.h"
#include "uikit/display_text.h"
#include "uikit/file_picker.h"
#include "uikit/place_dialog.h"

namespace vyx {

ResultFileDialog::ResultFileDialog(DialogContext& m, QWidget& owner, std::function<void(const std::string&)> edit,
                                   std::function<void(int)> help)
    : QDialog(&owner), m_(m), edit_(std::move(edit)), help_(std::move(help)) {
  setWindowTitle(QStringLiteral("VYX V7.5c Save search results"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("File name with path:"), this));
  auto* name_row = new QHBoxLayout();
  name_ = WithItemId(new QLineEdit(this), kNameField);
  name_->setMaxLength(kNameLimit);
  name_->setMinimumWidth(name_->fontMetrics().averageCharWidth() * 48);
  auto* browse = WithItemId(new SquareButton(QStringLiteral("..."), this), kBrowseButton);
  name_row->addWidget(name_, 1);
  name_row->addWidget(browse);
  layout->addLayout(name_row);

  auto* buttons = new QHBoxLayout();
  auto* write = WithItemId(new SquareButton(QStringLiteral("Write"), this), kWriteButton);
  auto* clear = WithItemId(new SquareButton(QStringLiteral("Clear"), this), kClearButton);
  auto* edit_button = WithItemId(new SquareButton(QStringLiteral("Edit"), this), kEditButton);
  auto* close_button = WithItemId(new SquareButton(QStringLiteral("Close"), this), kCloseButton);
  for (SquareButton* button : {write, clear, edit_button, close_button}) buttons->addWidget(button);
  layout->addLayout(buttons);
  // An empty callback would throw when called, so the button is disabled without one and the
  // handler below tests it again.
  edit_button->setEnabled(static_cast<bool>(edit_));

  connect(browse, &QAbstractButton::clicked, this, &ResultFileDialog::Browse);
  connect(write, &QAbstractButton::clicked, this, &ResultFileDialog::Write);
  // Clear empties the field; the name stored in the profile stays until Write stores another.
  connect(clear, &QAbstractButton::clicked, name_, &QLineEdit::clear);
  connect(close_button, &QAbstractButton::clicked, this, &QDialog::reject);
  connect(edit_button, &QAbstractButton::clicked, this, [this] {
    if (edit_) edit_(FieldBytes(name_->text()));
  });
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, [this] {
    if (help_) help_(kHelpPanel);
  });

  name_->setText(FieldText(LoadWriteFile(m_.profile, UserHomeDosPath(), BootDrive())));
  // The size is settled before placing, since centring depends on it.
  adjustSize();
  PlaceDialog(*this, owner, PlaceHow::CentreOnWindow);
}

void ResultFileDialog::Browse() {
  // When no file is chosen, the name in the field stays.
  if (auto chosen = PickFile(*this, "VYX V7.5c Write file selection.", "Use!")) name_->setText(FieldText(*chosen));
}

// Returns 0 when the name is refused, otherwise the result of WriteResultFile.
int ResultFileDialog::Write() {
  const std::string name = FieldBytes(name_->text());
  // A name must have a colon as its second character: "C:\out.txt" passes, "out.txt" is refused.
  // The length is tested first so that name[1] exists, which also refuses a name of one character.
  // An empty name passes this test.
  if (!name.empty() && (name.size() < 2 || name[1] != ':')) {
    ErrorBox("You must specify a path and a file name.");
    return 0;
  }
  // The name is stored before the file is written, so it is remembered even if writing fails. An
  // empty name does not replace the stored one, but is still handed on to WriteResultFile.
  if (!name.empty()) WriteString(m_.profile, profile_keys::kWriteFile, name);
  return WriteResultFile(m_.session.output, name);
}

}  // namespace vyx
