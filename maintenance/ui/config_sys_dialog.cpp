/*
 * Lets the user pick the CONFIG.SYS statements to check, decide whether missing directories are
 * removed and name the file to save to. The constructor builds the controls and fills them from
 * the session's request and the profile. The check and removal boxes write to the request as soon
 * as they are clicked, while the list and the file name stay in the controls until accept()
 * collects them. accept() then stores names and file in the profile and passes the check mode on
 * through the dialog context.
 */
#include "maintenance/ui/config_sys_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <vector>

#include "maintenance/config_sys.h"
#include "maintenance/config_sys_run.h"
#include "platform/config_sys_source.h"
#include "platform/paths.h"
#include "platform/sysinfo.h"
#include "platform/user_dirs.h"
#include "settings/profile_access.h"
#include "settings/profile_settings.h"
#include "uikit/colour_check_box.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"
#include "uikit/file_picker.h"

namespace vyx {
namespace {

// A list item keeps the statement's name as bytes; its text only shows it.
constexpr int kNameRole = Qt::UserRole;

std::string ItemName(const QListWidgetItem& item) { return item.data(kNameRole).toByteArray().toStdString(); }

// With overwriting on, the new text goes into CONFIG.SYS itself and the field names the backup of
// the old one.
QString FileLabelText(bool overwrite) {
  return overwrite ? QStringLiteral("Save old config.sys to:") : QStringLiteral("Write new config.sys to:");
}

}  // namespace

ConfigSysDialog::ConfigSysDialog(DialogContext& m, QWidget& owner) : QDialog(&owner), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c config.sys maintenance"));
  BuildControls();
  ConfigSysRequest& r = m_.session.config_sys;
  // Has to come first: the environment test, the statement list and the proposed file name all
  // depend on this name.
  r.szConfigSys = ConfigSysName(m_.session.config_sys_setting);
  from_environment_ = IsEnvironmentConfigSys(r.szConfigSys);
  // Clears an overwrite setting left from a session with a real file, before the boxes are set
  // from the request.
  if (from_environment_) r.iOverwrite = 0;

  file_label_->setText(FileLabelText(r.iOverwrite == 1));
  overwrite_->setChecked(r.iOverwrite == 1);
  change_->setChecked(r.iChange == 1);
  maintenance_->setChecked(r.iMaintenance == 1);
  ColourCheckBox(*maintenance_);
  // setChecked() does not emit clicked(), so the handlers connected in BuildControls() have not
  // run and the dependent controls are brought into line here.
  FollowChangeBox();
  FillStatementList();
  all_items_->setChecked(r.iAllItems == 1);
  r.szFile = LoadConfigSysSaveFile(m_.profile, r.szConfigSys, UserHomeDosPath(), BootDrive());
  file_->setMaxLength(kFileMax);
  file_->setText(FieldText(r.szFile));
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
}

// Only creates and connects. The widgets belong to the dialog as their Qt parent, so nothing here
// is deleted by hand.
void ConfigSysDialog::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  maintenance_ = WithItemId(new QCheckBox(QStringLiteral("Check CONFIG.SYS at the next search"), this), kMaintenanceBox);
  change_ = WithItemId(new QCheckBox(QStringLiteral("Remove missing directories"), this), kChangeBox);
  overwrite_ = WithItemId(new QCheckBox(QStringLiteral("Overwrite config.sys"), this), kOverwriteBox);
  all_items_ = WithItemId(new QCheckBox(QStringLiteral("All statements"), this), kAllItemsBox);
  list_ = WithItemId(new QListWidget(this), kStatementList);
  // Each click switches one row on or off and leaves the others as they are.
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  list_->setMinimumHeight(list_->fontMetrics().height() * 8);
  layout->addWidget(maintenance_);
  layout->addWidget(change_);
  layout->addWidget(overwrite_);
  layout->addWidget(all_items_);
  layout->addWidget(list_);

  file_label_ = WithItemId(new QLabel(this), kFileLabel);
  file_ = WithItemId(new QLineEdit(this), kFileField);
  auto* browse = WithItemId(new QPushButton(QStringLiteral("File..."), this), kFileButton);
  auto* file_row = new QHBoxLayout;
  file_row->addWidget(file_, 1);
  file_row->addWidget(browse);
  layout->addWidget(file_label_);
  layout->addLayout(file_row);

  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  auto* reset = buttons.Reset(kResetButton, QStringLiteral("Reset"));
  layout->addWidget(buttons.Box());

  connect(reset, &QPushButton::clicked, this, &ConfigSysDialog::Reset);
  connect(browse, &QPushButton::clicked, this, &ConfigSysDialog::ChooseFile);
  // clicked() comes from the user only, so the setChecked() calls in the constructor and in
  // Reset() do not write to the request.
  connect(change_, &QCheckBox::clicked, this, [this](bool on) {
    m_.session.config_sys.iChange = on ? 1 : 0;
    FollowChangeBox();
  });
  connect(overwrite_, &QCheckBox::clicked, this, [this] { FollowOverwriteBox(); });
  connect(maintenance_, &QCheckBox::clicked, this, [this](bool on) {
    m_.session.config_sys.iMaintenance = on ? 1 : 0;
    ColourCheckBox(*maintenance_);
  });
  // Works in one direction: it selects or clears the rows, but changing rows by hand leaves the
  // box as it is.
  connect(all_items_, &QCheckBox::clicked, this, [this](bool all) {
    if (all) {
      list_->selectAll();
    } else {
      list_->clearSelection();
    }
  });
}

void ConfigSysDialog::FillStatementList() {
  std::vector<std::string> names;
  // With any other result the list stays empty and the dialog can still be used.
  if (ReadConfig(m_.session.config_sys.szConfigSys, names, 1) == 1) {
    for (const std::string& name : names) {
      auto* item = new QListWidgetItem(DisplayText(name), list_);
      item->setData(kNameRole, QByteArray::fromStdString(name));
    }
  }
  // Marks the rows whose names are stored in the profile. A stored name that this CONFIG.SYS lacks
  // finds no row, and is dropped from the profile at the next OK.
  for (const std::string& name : LoadConfigPathItems(m_.profile).names) {
    for (int row = 0; row < list_->count(); ++row) {
      if (ItemName(*list_->item(row)) == name) list_->item(row)->setSelected(true);
    }
  }
}

// Overwriting makes sense only together with removal, so switching removal off also takes the
// overwrite mark away, in the box and in the request.
void ConfigSysDialog::FollowChangeBox() {
  if (!change_->isChecked()) {
    m_.session.config_sys.iOverwrite = 0;
    overwrite_->setChecked(false);
    FollowOverwriteBox();
  }
  // The environment's statements are never overwritten: only a new file.
  overwrite_->setEnabled(change_->isChecked() && !from_environment_);
  overwrite_->setToolTip(from_environment_ ? QStringLiteral("There is no CONFIG.SYS file: the statements come from "
                                                            "the environment, and only a new file is written.")
                                           : QString());
}

void ConfigSysDialog::FollowOverwriteBox() { file_label_->setText(FileLabelText(overwrite_->isChecked())); }

void ConfigSysDialog::ChooseFile() {
  // The dialog starts at the file named now (for C:\CONFIG.SYS in C:\).
  const std::string named = FieldBytes(file_->text());
  PickStart start;
  // With an empty field the picker keeps its own default start.
  if (!named.empty()) start.pattern = named;
  if (auto chosen = PickFile(*this, "VYX V7.5c config.sys maintenance - File selection", "Use File!", start)) {
    file_->setText(FieldText(*chosen));
  }
}

// Changes the controls only. The request and the profile keep their values until OK, and the file
// name stays in its field.
void ConfigSysDialog::Reset() {
  for (QCheckBox* box : {maintenance_, change_, overwrite_, all_items_}) box->setChecked(false);
  ColourCheckBox(*maintenance_);
  // Removal has just been switched off, and overwriting depends on it.
  overwrite_->setEnabled(false);
  FollowOverwriteBox();
  list_->clearSelection();
}

// Takes the boxes into the request first, because whether to ask about the file depends on them. A
// No returns with the dialog still open and nothing written to the profile.
void ConfigSysDialog::accept() {
  ConfigSysRequest& r = m_.session.config_sys;
  // The mode box counts at OK too, so that a reset switches the mode off.
  r.iMaintenance = maintenance_->isChecked() ? 1 : 0;
  r.iChange = change_->isChecked() ? 1 : 0;
  r.iAllItems = all_items_->isChecked() ? 1 : 0;
  r.iOverwrite = overwrite_->isChecked() && !from_environment_ ? 1 : 0;
  const std::string file = FieldBytes(file_->text());
  // The file is taken as typed (also for a new file of its own), and a
  // file that a run would replace is replaced only after Yes. In overwrite
  // mode the file is the backup, which a run never replaces (an existing
  // one stays and the new backup takes the next numbered name): no question.
  if (r.iChange == 1 && r.iOverwrite == 0 && !ConfirmSaveFile(file)) return;
  r.szFile = file;
  WriteString(m_.profile, profile_keys::kConfigSysSaveFile, r.szFile);

  std::vector<std::string> names;
  // Collects in list order and stops at kMaxStatements; selected rows after that are left out.
  for (int row = 0; row < list_->count() && names.size() < ConfigSysRequest::kMaxStatements; ++row) {
    if (list_->item(row)->isSelected()) names.push_back(ItemName(*list_->item(row)));
  }
  // A copy, since the same names are moved into the profile block below.
  r.statements = names;
  PathItemsBlock block = LoadConfigPathItems(m_.profile);  // its reserved words stay as stored
  block.names = std::move(names);
  SaveConfigPathItems(m_.profile, block);

  // Comes last, when the request is complete and the profile has been written.
  m_.ApplyConfigCheckMode(r.iMaintenance == 1);
  QDialog::accept();
}

}  // namespace vyx
