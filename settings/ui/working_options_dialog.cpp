/*
 * Shows the working options in a dialog and carries the changes to the shared options record and
 * the profile. The constructor builds the controls and then fills them from the record, except for
 * the context lines and bubble help, which it reads from the profile. The schedule method is
 * stored as soon as it is clicked, so Cancel doesn't take it back. Everything else waits for
 * accept(), which stores the general options first and the threads limit last, and closes the
 * dialog only when each step succeeded.
 */
#include "settings/ui/working_options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "maintenance/system_services.h"
#include "records/request_records.h"
#include "settings/common_routines.h"
#include "settings/profile_access.h"
#include "settings/profile_codec.h"
#include "settings/profile_keys.h"
#include "settings/profile_settings.h"
#include "uikit/bubble_help.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"

namespace vyx {
namespace {

using namespace profile_keys;

constexpr int kSizeLimitChars = 8;
// Four places hold 4095 but also 4096 to 9999 and "-1", so accept() still has to check the range.
constexpr int kThreadsChars = 4;
constexpr std::size_t kLimitTextMax = 30;  // what the profile keeps of a limit text
constexpr int kContextLinesMax = 99;

// The cut is made on the bytes FieldBytes returns, not on the characters of the field, whose own
// limit is set by setMaxLength.
std::string LimitText(const QLineEdit& field) {
  std::string text = FieldBytes(field.text());
  if (text.size() > kLimitTextMax) text.resize(kLimitTextMax);
  return text;
}

}  // namespace

WorkingOptionsDialog::WorkingOptionsDialog(DialogContext& m) : QDialog(&m.MainWindow()), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c Working options"));
  // The controls must exist before ShowRecord fills them, and adjustSize comes after both so that
  // it measures the finished layout.
  BuildControls();
  ShowRecord();
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, m_.MainWindow());
}

void WorkingOptionsDialog::BuildControls() {
  auto* layout = new QVBoxLayout(this);

  auto* threads_group = new QGroupBox(QStringLiteral("Text search threads"), this);
  auto* grid = new QGridLayout(threads_group);
  threads_ = WithItemId(new QLineEdit(threads_group), kThreadsField);
  threads_->setMaxLength(kThreadsChars);
  thread_count_ =
      WithItemId(new QRadioButton(QStringLiteral("Schedule by thread count"), threads_group), kThreadCountButton);
  memory_schedule_ = WithItemId(
      new QRadioButton(QStringLiteral("Schedule by memory and thread count"), threads_group), kMemoryScheduleButton);
  auto* schedule = new QButtonGroup(this);
  // The button ids are the stored values of schedule_method: 0 for thread count, 1 for memory and
  // thread count. The click handler writes the id unchanged, so renumbering them would change the
  // meaning of existing profiles.
  schedule->addButton(thread_count_, 0);
  schedule->addButton(memory_schedule_, 1);
  size_limit_label_ = WithItemId(new QLabel(QStringLiteral("Files smaller than"), threads_group), kSizeLimitLabel);
  size_limit_ = WithItemId(new QLineEdit(threads_group), kSizeLimitField);
  size_limit_->setMaxLength(kSizeLimitChars);
  size_limit_unit_ = WithItemId(new QLabel(QStringLiteral("bytes start at once"), threads_group), kSizeLimitUnit);
  grid->addWidget(new QLabel(QStringLiteral("Threads at most:"), threads_group), 0, 0);
  grid->addWidget(threads_, 0, 1);
  grid->addWidget(thread_count_, 1, 0, 1, 3);
  grid->addWidget(memory_schedule_, 2, 0, 1, 3);
  grid->addWidget(size_limit_label_, 3, 0);
  grid->addWidget(size_limit_, 3, 1);
  grid->addWidget(size_limit_unit_, 3, 2);
  layout->addWidget(threads_group);

  auto* results_group = new QGroupBox(QStringLiteral("Results"), this);
  auto* results = new QGridLayout(results_group);
  warn_access_ = WithItemId(new QCheckBox(QStringLiteral("Warn on access denied"), results_group), kWarnAccessBox);
  warn_replace_ =
      WithItemId(new QCheckBox(QStringLiteral("Warn on replace strings"), results_group), kWarnReplaceBox);
  verbose_ = WithItemId(new QCheckBox(QStringLiteral("Verbose search results"), results_group), kVerboseBox);
  found_line_ = WithItemId(new QCheckBox(QStringLiteral("Display found line"), results_group), kFoundLineBox);
  context_ = WithItemId(new QSpinBox(results_group), kContextSpin);
  context_->setRange(0, kContextLinesMax);
  context_label_ = WithItemId(new QLabel(QStringLiteral("context lines"), results_group), kContextLabel);
  bubble_help_ = WithItemId(new QCheckBox(QStringLiteral("Bubble help"), results_group), kBubbleHelpBox);
  results->addWidget(warn_access_, 0, 0, 1, 3);
  results->addWidget(warn_replace_, 1, 0, 1, 3);
  results->addWidget(verbose_, 2, 0, 1, 3);
  results->addWidget(found_line_, 3, 0);
  results->addWidget(context_, 3, 1);
  results->addWidget(context_label_, 3, 2);
  results->addWidget(bubble_help_, 4, 0, 1, 3);
  layout->addWidget(results_group);

  auto* strings_group = new QGroupBox(QStringLiteral("Text strings"), this);
  auto* strings = new QVBoxLayout(strings_group);
  regex_ = WithItemId(
      new QCheckBox(QStringLiteral("\"Regular expr.?\" means regular expressions (PCRE2)"), strings_group), kRegexBox);
  regex_utf8_ =
      WithItemId(new QCheckBox(QStringLiteral("Regular expressions read UTF-8"), strings_group), kRegexUtf8Box);
  strings->addWidget(regex_);
  strings->addWidget(regex_utf8_);
  layout->addWidget(strings_group);

  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  buttons.Cancel(kCancelButton);
  layout->addWidget(buttons.Box());

  // The schedule method takes effect, and is written, at once.
  connect(schedule, &QButtonGroup::idClicked, this, [this](int method) {
    // idClicked comes from a click and not from setChecked, so filling the dialog in ShowRecord
    // writes nothing to the profile.
    m_.state().options.schedule_method = static_cast<int16_t>(method);
    // The result isn't used here: after a failed write the record and the controls still follow
    // the new method.
    ProfileWritten(WriteInteger(m_.profile, kScheduleMethod, method));
    FollowScheduleMethod();
  });
  connect(found_line_, &QCheckBox::toggled, this, [this](bool on) {
    context_->setEnabled(on);
    context_label_->setEnabled(on);
  });
}

void WorkingOptionsDialog::ShowRecord() {
  WorkingOptions& o = m_.state().options;
  // The two warnings count any value but 0 as on, whereas the verbose, found line and regular
  // expression boxes below are checked only for exactly 1.
  warn_access_->setChecked(o.warn_on_access_denied != 0);
  warn_replace_->setChecked(o.warn_on_replace_strings != 0);
  size_limit_->setText(QString::number(o.file_size_limit));
  threads_->setText(QString::number(o.threads_limit));
  (o.schedule_method == 1 ? memory_schedule_ : thread_count_)->setChecked(true);
  // Needed after setChecked, which doesn't run the click handler that otherwise enables or
  // disables the size limit controls.
  FollowScheduleMethod();
  verbose_->setChecked(o.verbose_search_results == 1);
  // Read from the profile rather than from the record, and clamped before the narrowing to int: a
  // stored 150 shows as 99, a stored -3 as 0.
  context_->setValue(static_cast<int>(std::clamp<int64_t>(ReadNumberText(m_.profile, kContextLines), 0,
                                                           kContextLinesMax)));
  found_line_->setChecked(o.display_found_line == 1);
  // Set by hand because toggled fires only on a change: a box that starts unchecked and stays so
  // sends no signal, and the context controls would remain enabled.
  context_->setEnabled(found_line_->isChecked());
  context_label_->setEnabled(found_line_->isChecked());
  o.bubble_help = LoadBubbleHelp(m_.profile);
  bubble_help_->setChecked(o.bubble_help != 0);
  // The state accept() compares with, so that bubble help is switched only if the choice differs
  // when the dialog is confirmed.
  bubble_help_at_opening_ = bubble_help_->isChecked();
  regex_->setChecked(o.regular_expressions == 1);
  regex_utf8_->setChecked(o.regex_utf8 == 1);
}

// Reads the radio button and not the record, so the button must be set before this is called.
void WorkingOptionsDialog::FollowScheduleMethod() {
  const bool by_memory = memory_schedule_->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{size_limit_, size_limit_label_, size_limit_unit_}) {
    w->setEnabled(by_memory);
  }
}

void WorkingOptionsDialog::accept() {
  // A reference to the shared record, so the assignments below take effect at once and stay even
  // when a later step returns early and leaves the dialog open.
  WorkingOptions& o = m_.state().options;
  o.warn_on_access_denied = warn_access_->isChecked() ? 1 : 0;
  o.warn_on_replace_strings = warn_replace_->isChecked() ? 1 : 0;
  o.verbose_search_results = verbose_->isChecked() ? 1 : 0;
  o.display_found_line = found_line_->isChecked() ? 1 : 0;
  o.context_lines = context_->value();
  o.bubble_help = bubble_help_->isChecked() ? 1 : 0;
  o.regular_expressions = regex_->isChecked() ? 1 : 0;
  o.regex_utf8 = regex_utf8_->isChecked() ? 1 : 0;
  // Compares the final state with the one at opening; a box clicked off and on again calls
  // nothing.
  if (bubble_help_->isChecked() != bubble_help_at_opening_) ShowBubbleHelp(bubble_help_->isChecked());

  // The file size limit is kept as typed; its leading number is the limit
  // ("12abc" is 12), and a text without one or a negative number is 0.
  const std::string size_text = LimitText(*size_limit_);
  // The maximum is taken while the number is still signed: -5 becomes 0 here, but cast first it
  // would be a limit close to 2^64.
  o.file_size_limit = static_cast<uint64_t>(std::max<int64_t>(ParseProfileInteger(size_text).value_or(0), 0));

  // These settings go out in a single Commit, so a profile that can't be written gives one message
  // for all of them.
  ProfileWrite write;
  write.Set(kBubbleHelp, o.bubble_help)
      .Set(kWarnOnAccessDenied, o.warn_on_access_denied)
      .Set(kWarnOnReplaceStrings, o.warn_on_replace_strings)
      .Set(kVerboseSearchResults, o.verbose_search_results)
      .Set(kDispFoundLine, o.display_found_line)
      .Set(kRegularExpressions, o.regular_expressions)
      .Set(kRegexUTF8, o.regex_utf8);
  // With the found line off, the profile keeps its earlier number of context lines, although the
  // record already has the one from the spin box.
  if (o.display_found_line == 1) write.SetNumberText(kContextLines, o.context_lines);
  write.Set(kFileSizeLimit, size_text);
  // Returning without QDialog::accept() keeps the dialog open; the threads limit is then neither
  // checked nor changed.
  if (!ProfileWritten(write.Commit(m_.profile))) return;

  // The threads limit, read as a number and compared without sign (so a
  // negative number counts as too high).
  const std::string threads_text = LimitText(*threads_);
  // The cast makes -1 the largest 64-bit value, which the next test refuses. A text without a
  // number gives 0 and gets the other message.
  const auto threads = static_cast<uint64_t>(ParseProfileInteger(threads_text).value_or(0));
  if (threads > static_cast<uint64_t>(kThreadsLimitMax)) {
    ErrorBox("Values higher then 4095 threads are not accepted! VYX sets the value back to the old one!");
    // The record still holds the previous limit, as it is assigned only after both checks, so this
    // restores the old number. The options committed above stay stored.
    threads_->setText(QString::number(o.threads_limit));
    return;
  }
  if (threads == 0) {
    ErrorBox(
        "0 threads are no good Idea because you would be looping for the rest of your life! VYX sets the value back "
        "to the old one!");
    threads_->setText(QString::number(o.threads_limit));
    return;
  }
  // The value is now between 1 and 4095, so neither narrowing cast can lose anything.
  o.threads_limit = static_cast<int32_t>(threads);
  EnsureFileHandles(static_cast<uint32_t>(threads));
  // Stores the text from the field, not the parsed number. If this fails the dialog stays open,
  // with the record and the file handles already set for the new limit.
  if (!ProfileWritten(WriteString(m_.profile, kThreadsLimit, threads_text))) return;
  QDialog::accept();
}

}  // namespace vyx
