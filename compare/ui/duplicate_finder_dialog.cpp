/*
 * Connects the duplicate finder's boxes and statement list with the session's DuplicateState and
 * the stored path items. The constructor builds the controls, shows the state and fills the list
 * from CONFIG.SYS; after that, click handlers keep dependent controls in step. The mode itself is
 * written to the session as soon as its box is clicked, while the other choices are collected only
 * when the dialog closes through accept. Statement names travel as bytes beside the displayed
 * text, so what is stored does not depend on how a name is shown.
 */
#include "compare/ui/duplicate_finder_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "maintenance/config_sys.h"
#include "records/request_records.h"
#include "settings/profile_settings.h"
#include "uikit/colour_check_box.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"

namespace vyx {
namespace {

// A list item keeps the statement's name as bytes; its text only shows it.
constexpr int kNameRole = Qt::UserRole;

std::string ItemName(const QListWidgetItem& item) { return item.data(kNameRole).toByteArray().toStdString(); }

}  // namespace

DuplicateFinderDialog::DuplicateFinderDialog(DialogContext& m, QWidget& owner) : QDialog(&owner), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c Duplicate files"));
  BuildControls();
  const DuplicateState& d = m_.session.duplicates;
  // setChecked does not emit clicked, so none of the handlers connected in BuildControls runs
  // here. The enabled states and the colour have to be set by hand below.
  same_size_->setChecked(d.same_size == 1);
  same_contents_->setChecked(d.same_contents == 1);
  on_->setChecked(d.on == 1);
  select_all_->setChecked(d.all_paths_box == 1);
  path_check_->setChecked(d.path_check == 1);
  // FollowSameContents is not used here, because it would also overwrite the same size choice just
  // loaded from the state.
  same_size_->setEnabled(!same_contents_->isChecked());
  ColourCheckBox(*on_);
  FillPathList();
  FollowPathCheck();
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
}

void DuplicateFinderDialog::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  on_ = WithItemId(new QCheckBox(QStringLiteral("Search for duplicate files"), this), kOnBox);
  layout->addWidget(on_);

  auto* same = new QGroupBox(QStringLiteral("Files with the same name"), this);
  auto* same_layout = new QVBoxLayout(same);
  same_size_ = WithItemId(new QCheckBox(QStringLiteral("and the same size"), same), kSameSizeBox);
  same_contents_ = WithItemId(new QCheckBox(QStringLiteral("and the same contents"), same), kSameContentsBox);
  same_layout->addWidget(same_size_);
  same_layout->addWidget(same_contents_);
  layout->addWidget(same);

  auto* paths = new QGroupBox(QStringLiteral("Search paths"), this);
  auto* paths_layout = new QVBoxLayout(paths);
  path_check_ = WithItemId(new QCheckBox(QStringLiteral("Tell whether a file is in a search path"), paths),
                           kPathCheckBox);
  select_all_ = WithItemId(new QCheckBox(QStringLiteral("All path statements"), paths), kSelectAllBox);
  list_ = WithItemId(new QListWidget(paths), kPathList);
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  list_->setMinimumHeight(list_->fontMetrics().height() * 6);
  paths_layout->addWidget(path_check_);
  paths_layout->addWidget(select_all_);
  paths_layout->addWidget(list_);
  layout->addWidget(paths);

  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  auto* clear = buttons.Reset(kClearButton, QStringLiteral("Clear"));
  layout->addWidget(buttons.Box());

  connect(clear, &QPushButton::clicked, this, &DuplicateFinderDialog::Clear);
  connect(on_, &QCheckBox::clicked, this, [this](bool on) {
    m_.session.duplicates.on = on ? 1 : 0;
    ColourCheckBox(*on_);
  });
  connect(same_contents_, &QCheckBox::clicked, this, [this] { FollowSameContents(); });
  connect(path_check_, &QCheckBox::clicked, this, [this] { FollowPathCheck(); });
  // The box acts on the list only when it is clicked. Selecting or deselecting single statements
  // afterwards does not change the box.
  connect(select_all_, &QCheckBox::clicked, this, [this](bool all) {
    if (all) {
      list_->selectAll();
    } else {
      list_->clearSelection();
    }
  });
}

void DuplicateFinderDialog::FillPathList() {
  std::vector<std::string> names;
  // Without a result of 1 the list stays empty, but the stored names below are still loaded into
  // the session.
  if (ReadConfig(ConfigSysName(m_.session.config_sys_setting), names, 1) == 1) {
    for (const std::string& name : names) {
      auto* item = new QListWidgetItem(DisplayText(name), list_);
      item->setData(kNameRole, QByteArray::fromStdString(name));
    }
  }
  DuplicateState& d = m_.session.duplicates;
  // The session takes every stored name, also one that CONFIG.SYS does not have. Such a name has
  // no row to select, so it drops out when accept collects the selected rows.
  d.path_names = LoadEnvPathItems(m_.profile).names;
  for (const std::string& name : d.path_names) {
    for (int row = 0; row < list_->count(); ++row) {
      if (ItemName(*list_->item(row)) == name) list_->item(row)->setSelected(true);
    }
  }
}

// Runs on a click only. Switching the contents box off also unchecks the size box, whatever it
// held before.
void DuplicateFinderDialog::FollowSameContents() {
  // Equal contents imply equal sizes.
  const bool contents = same_contents_->isChecked();
  same_size_->setChecked(contents);
  same_size_->setEnabled(!contents);
}

void DuplicateFinderDialog::FollowPathCheck() {
  const bool check = path_check_->isChecked();
  select_all_->setEnabled(check);
  list_->setEnabled(check);
}

// The mode is not stored here, since its click handler and Clear have already written it; the text
// string lock is applied from that value.
void DuplicateFinderDialog::accept() {
  DuplicateState& d = m_.session.duplicates;
  d.same_size = same_size_->isChecked() ? 1 : 0;
  d.same_contents = same_contents_->isChecked() ? 1 : 0;
  d.all_paths_box = select_all_->isChecked() ? 1 : 0;
  d.path_check = path_check_->isChecked() ? 1 : 0;
  m_.LockTextStrings(d.on != 0);
  m_.UpdateMenuChecks();

  std::vector<std::string> names;
  // Rows are taken from the top, and collecting ends at the limit, so selected rows beyond it are
  // not stored.
  for (int row = 0; row < list_->count() && names.size() < DuplicateState::kMaxPathNames; ++row) {
    if (list_->item(row)->isSelected()) names.push_back(ItemName(*list_->item(row)));
  }
  // This must stay a copy, because the same names are moved into the stored block below.
  d.path_names = names;
  PathItemsBlock block = LoadEnvPathItems(m_.profile);  // its reserved words stay as stored
  block.names = std::move(names);
  SaveEnvPathItems(m_.profile, block);
  QDialog::accept();
}

// As setChecked emits no clicked, the work of the handlers is repeated here: mode, colour,
// selection and enabled states. The other choices reach the session only on closing.
void DuplicateFinderDialog::Clear() {
  for (QCheckBox* box : {on_, same_size_, same_contents_, path_check_, select_all_}) box->setChecked(false);
  same_size_->setEnabled(true);
  m_.session.duplicates.on = 0;
  ColourCheckBox(*on_);
  list_->clearSelection();
  FollowPathCheck();
}

}  // namespace vyx
