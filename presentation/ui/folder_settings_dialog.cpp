#include "presentation/ui/folder_settings_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "uikit/dialog_items.h"
#include "platform/current_dir.h"
#include "platform/sysinfo.h"
#include "presentation/folder_settings.h"
#include "search/directory_checks.h"
#include "settings/common_routines.h"
#include "settings/profile_access.h"
#include "settings/profile_settings.h"
#include "uikit/dialog_context.h"
#include "uikit/display_text.h"
#include "uikit/file_dialog.h"
#include "uikit/help_key.h"
#include "uikit/place_dialog.h"

namespace vyx {
namespace {

constexpr int kPathLimit = 260;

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
  auto* buttons = new QDialogButtonBox(this);
  auto* ok = WithItemId(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), kOkButton);
  auto* standard =
      WithItemId(buttons->addButton(QStringLiteral("Default"), QDialogButtonBox::ResetRole), kDefaultButton);
  auto* cancel = WithItemId(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), kCancelButton);
  ok->setDefault(true);
  layout->addWidget(buttons);
  connect(ok, &QPushButton::clicked, this, &FolderSettingsDialog::accept);
  connect(standard, &QPushButton::clicked, this, &FolderSettingsDialog::Default);
  connect(cancel, &QPushButton::clicked, this, &FolderSettingsDialog::reject);
  connect(browse, &QPushButton::clicked, this, [this] {
    const std::string typed = FieldBytes(location_->text());
    const std::string drive = typed.size() >= 2 && typed[1] == ':' ? typed.substr(0, 2) : std::string();
    FileChoice choice;
    if (FileOpen(*this, FileOpenMode::Directory, choice, "VYX V7.5c WPS Folder - Path selection", "Use Path!",
                 drive) == 1 &&
        choice.lReturn == 1) {
      location_->setText(FieldText(choice.directory));
    }
  });

  const FolderSettings settings = LoadFolderSettings(m_.profile);
  Show(settings.szFolderLocation, settings.lFolderBehaviour, settings.lObjectBehaviour);
  adjustSize();
  AddHelpKey(*this, m_, kHelpPanel);
  PlaceDialog(*this, owner, PlaceHow::CentreOnWindow);
}

QRadioButton* FolderSettingsDialog::Radio(int code) const { return DialogItem<QRadioButton>(*this, code); }

int32_t FolderSettingsDialog::Checked(std::initializer_list<int> codes) const {
  for (int code : codes) {
    if (Radio(code)->isChecked()) return code;
  }
  return 0;
}

void FolderSettingsDialog::Show(const std::string& location, int32_t folder, int32_t objects) {
  location_->setText(FieldText(location));
  if (QRadioButton* radio = Radio(folder)) radio->setChecked(true);
  if (QRadioButton* radio = Radio(objects)) radio->setChecked(true);
}

void FolderSettingsDialog::accept() {
  FolderSettings settings;
  settings.szFolderLocation = FieldBytes(location_->text());
  if (!settings.szFolderLocation.empty()) {
    const std::string normalized = NormalizePath(settings.szFolderLocation);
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
  WriteString(m_.profile, profile_keys::kFolderPath, location);
  SaveFolderBehaviour(m_.profile, kFolderReplace);
}

}  // namespace vyx
