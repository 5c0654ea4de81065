/*
 * Builds a modeless window of labels and keeps it current from two independent timers, one for the
 * memory figures and one for the swap size. The constructor creates the controls, then looks for
 * the swap space; only when that succeeds does it fill the labels and start the timers. Each
 * refresh queries anew, writes its labels and stops its own timer when the query fails. The memory
 * interval lives in the shared DialogContext, so an applied value outlasts the window. Closing
 * stops both timers and schedules the object's deletion.
 */
#include "maintenance/ui/system_info_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

#include "maintenance/config_sys.h"
#include "maintenance/swap_space.h"
#include "platform/dos_types.h"
#include "settings/common_routines.h"
#include "settings/national.h"
#include "settings/national_number.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"

namespace vyx {
namespace {

// The separator is asked for at each call, so a figure follows the national settings in force when
// it is drawn; with '.', 16000000 becomes 16.000.000.
QString Grouped(uint64_t value) { return QString::fromStdString(UtMakeNumber(value, GroupSeparator())); }

}  // namespace

SystemInfoDialog::SystemInfoDialog(DialogContext& m, QWidget& owner, std::string proc_root)
    : QDialog(&owner), m_(m), proc_root_(std::move(proc_root)) {
  setWindowTitle(QStringLiteral("VYX V7.5c System information"));
  setModal(false);
  BuildControls();
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);

  connect(&memory_timer_, &QTimer::timeout, this, &SystemInfoDialog::RefreshMemory);
  connect(&swap_timer_, &QTimer::timeout, this, &SystemInfoDialog::RefreshSwap);
  // RefreshSwap uses swap_ without a test. That holds because the swap timer is started only
  // below, once swap_ exists and Locate has succeeded. The path comes from proc_root_, since the
  // parameter was moved from.
  swap_ = std::make_unique<SwapSpace>(m_.profile, ConfigSysName(m_.session.config_sys_setting), proc_root_);
  if (!swap_->Locate()) return;  // the messages were shown; the window stays empty

  page_size_->setText(Grouped(MemoryPageSize()));
  const SystemVersion v = QuerySystemVersion();
  char version[64];
  // The minor number is padded to two digits: major 6, minor 5, revision 3 gives "6.05 - 3".
  // snprintf cuts the text at the buffer's end.
  std::snprintf(version, sizeof version, "%lu.%02lu - %lu", v.major, v.minor, v.revision);
  version_->setText(QString::fromLatin1(version));
  memory_timer_.setInterval(m_.system_info_refresh_ms);
  swap_timer_.setInterval(kSwapTimerMs);
  memory_timer_.start();
  swap_timer_.start();
  // A timer first fires after a whole interval, so the first figures are fetched here. The timers
  // are started before this: a refresh that fails stops its timer, and a later start would undo
  // that.
  RefreshMemory();
  RefreshSwap();
}

// Defined here because SwapSpace is only declared in the header, and the unique_ptr needs the
// complete type to delete it.
SystemInfoDialog::~SystemInfoDialog() = default;

void SystemInfoDialog::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // The position in this table is the index into figures_, and RefreshMemory fills the labels by
  // the same index. A row added or moved here needs the same change in its values array and in the
  // size of figures_.
  const struct {
    int id;
    const char* label;
  } rows[] = {{kTotalPhysical, "Total physical memory (KB):"},
              {kTotalResident, "Total resident memory (KB):"},
              {kTotalAvailable, "Total available memory (KB):"},
              {kMaxPrivate, "Largest private memory block (KB):"},
              {kMaxShared, "Largest shared memory block (KB):"}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    figures_[i] = WithItemId(new QLabel(this), rows[i].id);
    figures_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QString::fromLatin1(rows[i].label), figures_[i]);
  }
  swap_size_ = WithItemId(new QLabel(this), kSwapSize);
  page_size_ = WithItemId(new QLabel(this), kPageSize);
  version_ = WithItemId(new QLabel(this), kVersion);
  for (QLabel* label : {swap_size_, page_size_, version_}) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->addRow(QStringLiteral("Swap space (KB):"), swap_size_);
  form->addRow(QStringLiteral("Memory page size (bytes):"), page_size_);
  form->addRow(QStringLiteral("System version:"), version_);
  layout->addLayout(form);

  auto* interval_row = new QHBoxLayout;
  interval_ = WithItemId(new QLineEdit(this), kIntervalField);
  // Five characters limit the entry to 99999, so the narrowing to int32_t in ApplyInterval cannot
  // lose anything.
  interval_->setMaxLength(5);
  interval_->setText(QString::number(m_.system_info_refresh_ms));
  auto* apply = WithItemId(new QPushButton(QStringLiteral("Apply"), this), kApplyButton);
  interval_row->addWidget(new QLabel(QStringLiteral("Refresh (ms):"), this));
  interval_row->addWidget(interval_);
  interval_row->addWidget(apply);
  layout->addLayout(interval_row);

  ButtonRow buttons(*this);
  buttons.Cancel(kCloseButton, QStringLiteral("Close"));
  layout->addWidget(buttons.Box());
  connect(apply, &QPushButton::clicked, this, &SystemInfoDialog::ApplyInterval);
}

void SystemInfoDialog::RefreshMemory() {
  const std::optional<MemoryFigures> f = QueryMemoryFigures(proc_root_);
  if (!f) {
    // Said once: a timer that keeps failing would raise box after box.
    memory_timer_.stop();
    ErrorBoxFormat("Error asking system values. Returncode is %ld\n", static_cast<long>(ERROR_INVALID_PARAMETER));
    return;
  }
  // Same order as the rows in BuildControls.
  const uint64_t values[] = {f->total_physical, f->total_resident, f->total_available, f->max_private,
                             f->max_shared};
  for (std::size_t i = 0; i < std::size(values); ++i) figures_[i]->setText(Grouped(values[i]));
}

// A failed query clears the label, so no outdated size stays on show; a failed memory query leaves
// its last figures standing.
void SystemInfoDialog::RefreshSwap() {
  const std::optional<uint64_t> size = swap_->SizeKb();
  if (!size) {
    swap_timer_.stop();  // said once, as above
    swap_size_->clear();
    return;
  }
  swap_size_->setText(Grouped(*size));
}

void SystemInfoDialog::ApplyInterval() {
  bool ok = false;
  const long ms = interval_->text().trimmed().toLong(&ok);
  // "abc" fails the conversion, while "0" and "-5" convert and fail the range test. Zero must not
  // get through: a QTimer with interval 0 fires on every pass of the event loop.
  if (!ok || ms <= 0) {
    interval_->setText(QString::number(m_.system_info_refresh_ms));
    return;
  }
  m_.system_info_refresh_ms = static_cast<int32_t>(ms);
  // Starting a running timer restarts it, so the new interval counts from this moment. The swap
  // timer keeps its fixed period.
  memory_timer_.start(m_.system_info_refresh_ms);
}

// The timers stop first, so no refresh runs between hiding and deletion. Because of deleteLater
// the window must have been made with new, and whoever keeps a pointer to it must expect it to
// become invalid.
void SystemInfoDialog::reject() {
  memory_timer_.stop();
  swap_timer_.stop();
  QDialog::reject();
  deleteLater();  // the next opening makes a new window
}

}  // namespace vyx
