/*
 * Builds the common controls of the directory tools and ties them to the state of the running
 * tool. A derived constructor runs after this one, registers its own controls for locking and then
 * calls Finish, which lays everything out and starts the timer. From then on each tick enables or
 * disables the registered controls from iSearchState. Run copies the field into the remembered
 * path and hands it to the derived class.
 */
#include "dirtools/ui/directory_tool_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "uikit/dialog_items.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"
#include "uikit/file_picker.h"

namespace vyx {
namespace {

// Counted in characters of the field's text, not in bytes of the path.
constexpr int kPathLimit = 260;
constexpr int kFollowMs = 200;

}  // namespace

DirectoryToolDialog::DirectoryToolDialog(DialogContext& m, QWidget& owner, const QString& title, const Items& items,
                                         std::string& path, const QString& browse_title)
    : QDialog(&owner), m_(m), owner_(owner), path_(path), browse_title_(browse_title), help_panel_(items.help_panel) {
  setWindowTitle(title);
  entry_ = WithItemId(new QLineEdit(this), items.entry);
  entry_->setMaxLength(kPathLimit);
  entry_->setMinimumWidth(entry_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
  if (!path_.empty()) entry_->setText(FieldText(path_));
  browse_ = WithItemId(new QPushButton(QStringLiteral("..."), this), items.browse);
  run_ = WithItemId(new QPushButton(QStringLiteral("Run"), this), items.run);
  stop_ = WithItemId(new QPushButton(QStringLiteral("Stop"), this), items.stop);
  clear_ = WithItemId(new QPushButton(QStringLiteral("Clear"), this), items.clear);
  close_ = WithItemId(new QPushButton(QStringLiteral("Close"), this), items.close);
  run_->setDefault(true);
  // Only Run and Clear are locked here; Stop and Close must stay usable while a tool runs.
  LockWhileRunning(run_);
  LockWhileRunning(clear_);

  connect(run_, &QPushButton::clicked, this, &DirectoryToolDialog::Run);
  connect(stop_, &QPushButton::clicked, this, [this] { StopTool(); });
  connect(clear_, &QPushButton::clicked, this, &DirectoryToolDialog::Clear);
  connect(close_, &QPushButton::clicked, this, &DirectoryToolDialog::reject);
  connect(browse_, &QPushButton::clicked, this, &DirectoryToolDialog::Browse);
  follow_.setInterval(kFollowMs);
  connect(&follow_, &QTimer::timeout, this, &DirectoryToolDialog::FollowRunningState);
}

void DirectoryToolDialog::Finish(QWidget* extra) {
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Directory:"), this));
  row->addWidget(entry_, 1);
  row->addWidget(browse_);
  layout->addLayout(row);
  if (extra) layout->addWidget(extra);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {run_, stop_, clear_, close_}) buttons->addWidget(b);
  layout->addLayout(buttons);
  // Applied before the first tick, so a dialog opened during a run does not show Run enabled for
  // the first 200 ms.
  FollowRunningState();
  follow_.start();
  adjustSize();
  SetUpDialog(*this, m_, help_panel_, owner_);
}

void DirectoryToolDialog::FollowRunningState() {
  const bool idle = m_.state().iSearchState == 0;
  for (QWidget* control : locked_) control->setEnabled(idle);
}

void DirectoryToolDialog::Run() {
  // The timer can lag by one interval, so a click may still arrive just after a search has begun.
  if (m_.state().iSearchState == 1) return;  // Run is disabled meanwhile
  // Stored before the start, so the text is remembered even when the tool refuses the directory.
  path_ = FieldBytes(entry_->text());
  StartTool(path_);
  FollowRunningState();
}

void DirectoryToolDialog::Clear() {
  // This empties the caller's string as well, so the next dialog opens with an empty field.
  path_.clear();
  entry_->clear();
  ClearMore();
}

void DirectoryToolDialog::Browse() {
  // Without a choice the field stays as it was; a chosen directory reaches path_ only at Run.
  if (auto chosen = PickDirectory(*this, browse_title_.toStdString(), {}, DriveOf(FieldBytes(entry_->text())))) {
    entry_->setText(FieldText(*chosen));
  }
}

}  // namespace vyx
