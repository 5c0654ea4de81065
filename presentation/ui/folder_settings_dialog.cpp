/*
 * Loads the three folder settings from the profile into a path field and two radio groups, and
 * writes them back on OK. Each radio button's item id is the behaviour code itself, so a stored
 * number finds its button through Radio, and Checked turns the choice back into the number to
 * store. The constructor and Default both fill the controls through Show. OK saves after the typed
 * directory could be entered, while Default writes to the profile without waiting for OK.
 */
#include "presentation/ui/folder_settings_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "maintenance/directory_checks.h"
#include "platform/current_dir.h"
#include "platform/sysinfo.h"
#include "presentation/folder_settings.h"
#include "settings/common_routines.h"
#include "settings/profile_access.h"
#include "settings/profile_settings.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"
#include "uikit/file_picker.h"

namespace vyx {
namespace {

constexpr int kPathLimit = 260;

// Builds a titled box of radio buttons from pairs of code and text. The button group is a child of
// the box, so it lives as long as the buttons; callers get the box alone and reach a button later
// by its code.
QGroupBox* RadioGroup(QWidget* parent, const QString& title, std::initializer_list<std::pair<int, const char*>> items) {
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (const auto& [code, text] : items) {
    auto* radio = WithItemId(new QRadioButton(QString::fromLatin1(text), box), code);
    group->addButton(radio, code);
    layout->addWidget(radio);
  }
  return box;
}

}  // namespace

FolderSettingsDialog::FolderSettingsDialog(DialogContext& m, QWidget& owner) : QDialog(&owner), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c Search results folder"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  location_ = WithItemId(new QLineEdit(this), kLocationEntry);
  location_->setMaxLength(kPathLimit);
  location_->setMinimumWidth(location_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 44);
  auto* browse = WithItemId(new QPushButton(QStringLiteral("..."), this), kBrowseButton);
  row->addWidget(new QLabel(QStringLiteral("Folder location:"), this));
  row->addWidget(location_, 1);
  row->addWidget(browse);
  layout->addLayout(row);
  layout->addWidget(RadioGroup(this, QStringLiteral("Folder"),
                               {{kFolderNewPerSearch, "A new folder for each search"},
                                {kFolderAddTo, "One folder, found objects added to it"},
                                {kFolderReplace, "One folder, replaced at each search"}}));
  layout->addWidget(RadioGroup(this, QStringLiteral("Objects"),
                               {{kObjectShadows, "Links to the found objects (icon view)"},
                                {kObjectCopies, "Copies of the found objects (details view)"}}));
  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  auto* standard = buttons.Reset(kDefaultButton, QStringLiteral("Default"));
  buttons.Cancel(kCancelButton);
  layout->addWidget(buttons.Box());
  connect(standard, &QPushButton::clicked, this, &FolderSettingsDialog::Default);
  // The picker starts on the drive of the text now in the field. When it returns no path, the
  // field keeps its text.
  connect(browse, &QPushButton::clicked, this, [this] {
    if (auto chosen = PickDirectory(*this, "VYX V7.5c WPS Folder - Path selection", "Use Path!",
                                    DriveOf(FieldBytes(location_->text())))) {
      location_->setText(FieldText(*chosen));
    }
  });

  const FolderSettings settings = LoadFolderSettings(m_.profile);
  Show(settings.szFolderLocation, settings.lFolderBehaviour, settings.lObjectBehaviour);
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
}

QRadioButton* FolderSettingsDialog::Radio(int code) const { return DialogItem<QRadioButton>(*this, code); }

// Returns the first code whose button is checked, or 0 when none is. The codes must belong to
// buttons made in the constructor, because the result of Radio is used here without a null test.
int32_t FolderSettingsDialog::Checked(std::initializer_list<int> codes) const {
  for (int code : codes) {
    if (Radio(code)->isChecked()) return code;
  }
  return 0;
}

void FolderSettingsDialog::Show(const std::string& location, int32_t folder, int32_t objects) {
  location_->setText(FieldText(location));
  // A code without a button, such as an unknown number in the profile, leaves its group as it was.
  if (QRadioButton* radio = Radio(folder)) radio->setChecked(true);
  if (QRadioButton* radio = Radio(objects)) radio->setChecked(true);
}

void FolderSettingsDialog::accept() {
  FolderSettings settings;
  settings.szFolderLocation = FieldBytes(location_->text());
  // An empty location skips the directory test and is stored as empty.
  if (!settings.szFolderLocation.empty()) {
    const std::string normalized = NormalizePath(settings.szFolderLocation);
    // Entering the directory is the test itself, and on success it stays the current directory.
    // The normalized path serves the test and the message; the profile gets the text as typed.
    if (const APIRET rc = SetCurrentDirectory(normalized); rc != NO_ERROR) {
      ErrorBox(ChangeDirMessage(rc, normalized));
      return;
    }
  }
  settings.lFolderBehaviour = Checked({kFolderNewPerSearch, kFolderAddTo, kFolderReplace});
  settings.lObjectBehaviour = Checked({kObjectCopies, kObjectShadows});
  SaveFolderSettings(m_.profile, settings);
  QDialog::accept();
}

void FolderSettingsDialog::Default() {
  const std::string location =
      DesktopDosPath().value_or(std::string{BootDrive(), ':'} + "\\DESKTOP");
  Show(location, kFolderReplace, kObjectShadows);
  // These writes are not undone by a later Cancel. The choice of links is just shown here and
  // reaches the profile through accept.
  WriteString(m_.profile, profile_keys::kFolderPath, location);
  SaveFolderBehaviour(m_.profile, kFolderReplace);
}

}  // namespace vyx
