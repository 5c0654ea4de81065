// The working options dialog (template 120): how many text-search threads
// may run at once and how files are scheduled to them, the file size limit
// of the memory schedule, the warnings, the verbose results, the found line
// with its context lines, bubble help, and what the "Regular expr.?" box of
// the text strings means (the pattern language or regular expressions, read
// as bytes or UTF-8). It edits the WorkingOptions
// record of the search and writes each option to the profile.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace vyx {

class DialogContext;

class WorkingOptionsDialog final : public QDialog {
  Q_OBJECT
 public:
  // Item ids.
  static constexpr int kWarnAccessBox = 19000;
  static constexpr int kOkButton = 19001;
  static constexpr int kCancelButton = 19002;
  static constexpr int kSizeLimitLabel = 19008;
  static constexpr int kSizeLimitUnit = 19009;
  static constexpr int kSizeLimitField = 19010;
  static constexpr int kThreadsField = 19011;
  static constexpr int kWarnReplaceBox = 19012;
  static constexpr int kThreadCountButton = 19013;   // schedule method 0
  static constexpr int kMemoryScheduleButton = 19014;  // schedule method 1
  static constexpr int kVerboseBox = 19015;
  static constexpr int kFoundLineBox = 19016;
  static constexpr int kContextSpin = 19017;
  static constexpr int kContextLabel = 19018;
  static constexpr int kBubbleHelpBox = 19019;
  static constexpr int kRegexBox = 19020;      // "Regular expr.?" means regular expressions
  static constexpr int kRegexUtf8Box = 19021;  // regular expressions read UTF-8
  static constexpr int kHelpPanel = 120;

  // Most threads the limit may name.
  static constexpr int kThreadsLimitMax = 4095;

  // Shows the record (context lines and bubble help as the profile holds
  // them); m must outlive the dialog. Centred over the main window.
  explicit WorkingOptionsDialog(DialogContext& m);

  // OK: the boxes, the context lines and the file size limit into the
  // record and the profile, bubble help switched when it changed; then the
  // threads limit: 1-4095 is stored, the file handles follow it and the
  // dialog closes; any other value is refused with a message, the old value
  // shown again, and the dialog stays open.
  void accept() override;

 private:
  void BuildControls();
  void ShowRecord();
  // Schedule method 1 (by memory) uses the file size limit; 0 does not.
  void FollowScheduleMethod();

  DialogContext& m_;
  bool bubble_help_at_opening_ = true;
  QCheckBox* warn_access_ = nullptr;
  QCheckBox* warn_replace_ = nullptr;
  QCheckBox* verbose_ = nullptr;
  QCheckBox* found_line_ = nullptr;
  QCheckBox* bubble_help_ = nullptr;
  QCheckBox* regex_ = nullptr;
  QCheckBox* regex_utf8_ = nullptr;
  QSpinBox* context_ = nullptr;
  QLabel* context_label_ = nullptr;
  QLineEdit* size_limit_ = nullptr;
  QLabel* size_limit_label_ = nullptr;
  QLabel* size_limit_unit_ = nullptr;
  QLineEdit* threads_ = nullptr;
  QRadioButton* thread_count_ = nullptr;
  QRadioButton* memory_schedule_ = nullptr;
};

}  // namespace vyx
