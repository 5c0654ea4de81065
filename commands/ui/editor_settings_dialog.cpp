/*
 * Edits the default editor's three texts, which pass between the profile, the shared editor record
 * and the fields. Opening loads the profile into the record and from there into the fields; Browse
 * changes only the fields. OK copies them into the record, checks them and saves them, while
 * reject empties the record, so the profile is the lasting copy.
 */
#include "commands/ui/editor_settings_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/command_records.h"
#include "maintenance/directory_checks.h"
#include "platform/current_dir.h"
#include "platform/dos_path.h"
#include "settings/common_routines.h"
#include "settings/profile_settings.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"
#include "uikit/file_picker.h"

namespace vyx {

EditorSettingsDialog::EditorSettingsDialog(DialogContext& m, QWidget& owner) : QDialog(&owner), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c Default editor"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  name_ = WithItemId(new QLineEdit(this), kNameField);
  name_->setMaxLength(12);
  directory_ = WithItemId(new QLineEdit(this), kDirectoryField);
  directory_->setMaxLength(260);
  invocation_ = WithItemId(new QLineEdit(this), kInvocationField);
  invocation_->setMaxLength(50);
  form->addRow(QStringLiteral("Editor program:"), name_);
  form->addRow(QStringLiteral("Directory:"), directory_);
  form->addRow(QStringLiteral("Invocation (%LINE%, %SEARCHSTRING%):"), invocation_);
  layout->addLayout(form);

  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  auto* browse = buttons.Action(kBrowseButton, QStringLiteral("Browse..."));
  buttons.Cancel(kCancelButton);
  layout->addWidget(buttons.Box());
  connect(browse, &QPushButton::clicked, this, &EditorSettingsDialog::Browse);

  const EditorSettings settings = LoadEditorSettings(m_.profile);
  EditorRecord& e = m_.Commands().editor;
  // Whatever the record held is overwritten, so the dialog opens with the saved settings.
  e.szEditorName = settings.name;
  e.szEditorPath = settings.path;
  e.szEditorInvocation = settings.invocation;
  name_->setText(FieldText(e.szEditorName));
  directory_->setText(FieldText(e.szEditorPath));
  invocation_->setText(FieldText(e.szEditorInvocation));
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
}

void EditorSettingsDialog::accept() {
  EditorRecord& e = m_.Commands().editor;
  // The record takes the texts before the checks, so after a failed check it already holds unsaved
  // values until the next OK or a cancel.
  e.szEditorName = FieldBytes(name_->text());
  e.szEditorPath = FieldBytes(directory_->text());
  e.szEditorInvocation = FieldBytes(invocation_->text());
  // Without a directory both checks are skipped and the name is saved as typed.
  if (!e.szEditorPath.empty()) {
    const std::string dir = NormalizePath(e.szEditorPath);
    // Changing into the directory is the test that it exists; nothing here changes back
    // afterwards.
    const APIRET rc = SetCurrentDirectory(dir);
    if (rc != NO_ERROR) {
      ErrorBox(ChangeDirMessage(rc, dir));
      return;
    }
    // NO_ERROR means found. The check uses the normalized directory, while the record keeps the
    // typed one.
    if (PathExists(JoinDosPath(dir, e.szEditorName)) != NO_ERROR) {
      ErrorBoxFormat("The editor %s isn't on path %s! Please respecify!", e.szEditorName.c_str(),
                     e.szEditorPath.c_str());
      return;
    }
  }
  const APIRET saved =
      SaveEditorSettings(m_.profile, EditorSettings{e.szEditorName, e.szEditorPath, e.szEditorInvocation});
  // A failed save leaves the dialog open with the texts still in the fields.
  if (!ProfileWritten(saved)) return;
  QDialog::accept();
}

void EditorSettingsDialog::reject() {
  EditorRecord& e = m_.Commands().editor;
  e.szEditorName.clear();
  e.szEditorPath.clear();
  e.szEditorInvocation.clear();
  QDialog::reject();
}

void EditorSettingsDialog::Browse() {
  const std::optional<std::string> chosen = PickFile(*this, "VYX V7.5c Default editor - Editor selection", "Use Ed!",
                                                     StartIn(FieldBytes(directory_->text())));
  if (!chosen) return;
  std::string dir = *chosen;
  CutToDirectory(dir);
  // C:\TOOLS\ED.EXE gives C:\TOOLS, but C:\ED.EXE gives C:, which in DOS means the drive's current
  // directory; the backslash makes it the root.
  if (dir.size() == 2) dir += '\\';  // "C:" of a file in the root
  directory_->setText(FieldText(dir));
  name_->setText(FieldText(FileNamePart(*chosen)));
}

}  // namespace vyx
