/*
 * Edits the shared batch settings and has WriteBatchFile turn them and the output list into a
 * command file. The constructor fills the controls from the record, which outlives the dialog.
 * Check boxes go back to it at each click, but the text fields only in Write, so text typed and
 * not written is lost on Close while box states stay. Edit and Run use the path in the record and
 * are off until Write enables them.
 */
#include "commands/ui/batch_file_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/batch_writer.h"
#include "commands/editor_launch.h"
#include "commands/runners.h"
#include "commands/ui/command_context_of.h"
#include "uikit/bubble_help.h"
#include "uikit/dialog_items.h"
#include "platform/user_dirs.h"
#include "search/search_session.h"
#include "settings/profile_settings.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"

namespace vyx {

BatchFileDialog::BatchFileDialog(DialogContext& m, QWidget& owner) : QDialog(&owner), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c Batch file generator"));
  // This must come first, as it creates the controls whose pointers the rest of the constructor
  // uses.
  BuildControls();
  BatchSettings& b = m_.Commands().batch;
  command_->setText(FieldText(b.szCommand));
  parameters_->setText(FieldText(b.szParameters));
  template_->setText(FieldText(b.szTemplate));
  // An empty file name is the sign to load the defaults; the defaults dialog clears it after
  // saving for this purpose. A name already in the record is kept with its directory.
  if (b.szFileName.empty()) {
    const BatchDefaults defaults = LoadBatchDefaults(m_.profile, UserHomeDosPath());
    b.szFileName = defaults.name;
    b.szDirectory = defaults.directory;
    BuildFullPath(b, true);
  }
  file_name_->setText(FieldText(b.szFileName));
  edit_->setEnabled(false);
  run_->setEnabled(false);
  template_only_->setChecked(b.iTemplateOnly != 0);
  rexx_->setChecked(b.iRexx != 0);
  const DuplicateState& d = m_.session.duplicates;
  // Without the duplicate search both comment options are cleared in the record itself, since
  // disabling a box would not change the value that the writer receives.
  if (d.on == 0) {
    b.iCommentInPath = 0;
    b.iCommentIdentical = 0;
  }
  // The path option needs the path check as well: with on = 1 and path_check = 0, only the
  // identical files box can be clicked.
  in_path_->setEnabled(d.on != 0 && d.path_check != 0);
  identical_->setEnabled(d.on != 0);
  in_path_->setChecked(b.iCommentInPath != 0);
  identical_->setChecked(b.iCommentIdentical != 0);
  // With the "BubbleHelp" option the window's controls explain themselves.
  if (m_.state().options.bubble_help == 1) BubbleHelp::Start(*this);
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
}

// Stop runs whether or not the option had started the bubble help.
BatchFileDialog::~BatchFileDialog() { BubbleHelp::Stop(*this); }

void BatchFileDialog::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  const auto field = [this](int id, int limit) {
    auto* edit = WithItemId(new QLineEdit(this), id);
    edit->setMaxLength(limit);
    return edit;
  };
  // The limits of these three fields come from BatchSettings, so a change there carries over to
  // the dialog.
  command_ = field(kCommandField, static_cast<int>(BatchSettings::kCommandMax));
  parameters_ = field(kParametersField, static_cast<int>(BatchSettings::kParametersMax));
  template_ = field(kTemplateField, static_cast<int>(BatchSettings::kTemplateMax));
  file_name_ = field(kFileNameField, 268);
  form->addRow(QStringLiteral("Command:"), command_);
  form->addRow(QStringLiteral("Parameters:"), parameters_);
  form->addRow(QStringLiteral("Template (%D% %P% %P1%-%P10% %F% %E% %S%):"), template_);
  form->addRow(QStringLiteral("Batch file (without extension):"), file_name_);
  layout->addLayout(form);

  template_only_ = WithItemId(new QCheckBox(QStringLiteral("Template only"), this), kTemplateOnlyBox);
  rexx_ = WithItemId(new QCheckBox(QStringLiteral("REXX"), this), kRexxBox);
  in_path_ = WithItemId(new QCheckBox(QStringLiteral("Comment files in search path"), this), kCommentInPathBox);
  identical_ = WithItemId(new QCheckBox(QStringLiteral("Comment identical files"), this), kCommentIdenticalBox);
  for (QCheckBox* box : {template_only_, rexx_, in_path_, identical_}) {
    layout->addWidget(box);
    // The signal is clicked, not toggled, because setChecked() does not emit clicked. With
    // toggled, the constructor's first setChecked(true) would run ReadBoxes while the other boxes
    // are still unchecked and overwrite a stored iRexx of 1 with 0.
    connect(box, &QCheckBox::clicked, this, &BatchFileDialog::ReadBoxes);
  }

  auto* row = new QGridLayout;
  auto* write = WithItemId(new QPushButton(QStringLiteral("Write"), this), kWriteButton);
  edit_ = WithItemId(new QPushButton(QStringLiteral("Edit"), this), kEditButton);
  run_ = WithItemId(new QPushButton(QStringLiteral("Run"), this), kRunButton);
  auto* defaults = WithItemId(new QPushButton(QStringLiteral("Defaults"), this), kDefaultsButton);
  auto* close = WithItemId(new QPushButton(QStringLiteral("Close"), this), kCloseButton);
  int column = 0;
  for (QPushButton* b : {write, edit_, run_, defaults, close}) row->addWidget(b, 0, column++);
  layout->addLayout(row);
  // Enter in a text field thus presses Write.
  write->setDefault(true);
  connect(write, &QPushButton::clicked, this, &BatchFileDialog::Write);
  connect(defaults, &QPushButton::clicked, this, &BatchFileDialog::Defaults);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // The context and path are fetched at the click, not when the signal is connected, so a path set
  // by a later Write is used.
  connect(edit_, &QPushButton::clicked, this, [this] {
    CommandContext c = CommandContextOf(m_);
    EditBatchFile(c, c.records.batch.szBatchFile, c.records.batch.batch_host);
  });
  connect(run_, &QPushButton::clicked, this, [this] {
    CommandContext c = CommandContextOf(m_);
    RunBatchFile(c, c.records.batch.szBatchFile, c.records.batch.batch_host);
  });
}

// All four flags are copied whichever box was clicked, so one slot serves them all.
void BatchFileDialog::ReadBoxes() {
  BatchSettings& b = m_.Commands().batch;
  b.iTemplateOnly = template_only_->isChecked() ? 1 : 0;
  b.iRexx = rexx_->isChecked() ? 1 : 0;
  b.iCommentInPath = in_path_->isChecked() ? 1 : 0;
  b.iCommentIdentical = identical_->isChecked() ? 1 : 0;
}

void BatchFileDialog::Defaults() {
  BatchSettings& b = m_.Commands().batch;
  b.szCommand.clear();
  b.szParameters.clear();
  b.szTemplate.clear();
  const BatchDefaults defaults = LoadBatchDefaults(m_.profile, UserHomeDosPath());
  b.szFileName = defaults.name;
  b.szDirectory = defaults.directory;
  BuildFullPath(b, false);
  // The flags are set by hand, as unchecking the boxes below does not run ReadBoxes.
  b.iTemplateOnly = b.iRexx = b.iCommentInPath = b.iCommentIdentical = 0;
  for (QLineEdit* e : {command_, parameters_, template_}) e->clear();
  file_name_->setText(FieldText(b.szFileName));
  edit_->setEnabled(false);
  run_->setEnabled(false);
  for (QCheckBox* box : {template_only_, rexx_, in_path_, identical_}) box->setChecked(false);
}

void BatchFileDialog::Write() {
  BatchSettings& b = m_.Commands().batch;
  b.szCommand = FieldBytes(command_->text());
  b.szParameters = FieldBytes(parameters_->text());
  b.szTemplate = FieldBytes(template_->text());
  b.szFileName = FieldBytes(file_name_->text());
  // The defaults dialog keeps its directory without a closing backslash.
  BuildFullPath(b, true);
  // Both buttons go off before the attempt, so a failed write cannot leave Run enabled from an
  // earlier success.
  edit_->setEnabled(false);
  run_->setEnabled(false);
  const BatchWriteResult result = WriteBatchFile(b, m_.session.output, m_.state().pszCmdMakerText.load());
  // Edit needs either an existing file or a successful write, Run only the latter: with existed
  // true and rc not 0, Edit comes on and Run stays off.
  if (result.existed) edit_->setEnabled(true);
  if (result.rc == 0) {
    edit_->setEnabled(true);
    run_->setEnabled(true);
  }
}

}  // namespace vyx
