// The print dialog (template 125): the printer queue, the printer font,
// the page title, the left margin and the tab width of a print, and the
// job properties of the queue's driver. The choices are kept in the print
// settings and in the profile. With the queue that prints into a PDF file,
// OK asks for the file.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace vyx {

class DialogContext;
class PrintBackend;
struct PrintSettings;

class PrintDialog final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kQueueList = 24000;
  static constexpr int kOkButton = 24001;
  static constexpr int kCancelButton = 24002;
  static constexpr int kFontButton = 24004;
  static constexpr int kJobPropertiesButton = 24005;
  static constexpr int kQueueNameText = 24006;
  static constexpr int kFontText = 24007;
  static constexpr int kQueueDescriptionText = 24008;
  static constexpr int kTitleField = 24016;
  static constexpr int kTabWidthSpin = 24017;
  static constexpr int kLeftMarginSpin = 24018;
  static constexpr int kHelpPanel = 125;  // F1

  // Lists the queues, selects the default queue (or the one chosen last),
  // shows the printer font and the settings' page title. When the queues
  // cannot be listed the message was shown and ready() is false.
  PrintDialog(DialogContext& m, QWidget& owner, PrintBackend& backend, PrintSettings& settings);
  ~PrintDialog() override;

  bool ready() const { return ready_; }

  // OK: takes the title, the margin and the tab width into the settings and
  // the profile; for the PDF queue, first the file to write.
  void accept() override;

 private:
  void ChooseQueue(int row);
  void ChooseFont();
  void EditJobProperties();
  void ShowQueue();
  bool ChoosePdfFile();

  DialogContext& m_;
  PrintBackend& backend_;
  PrintSettings& settings_;
  bool ready_ = false;
  QListWidget* queues_ = nullptr;
  QLabel* queue_name_ = nullptr;
  QLabel* queue_description_ = nullptr;
  QLabel* font_ = nullptr;
  QLineEdit* title_ = nullptr;
  QSpinBox* tab_width_ = nullptr;
  QSpinBox* left_margin_ = nullptr;
};

// Shows the dialog modally over owner: 1 = print, 0 = cancel (also when it
// could not open).
int RunPrintDialog(DialogContext& m, QWidget& owner, PrintBackend& backend, PrintSettings& settings);

}  // namespace vyx
