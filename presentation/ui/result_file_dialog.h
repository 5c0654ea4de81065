// The results file dialog (Save list): the name of the file to write, with
// a browse button, and Write, which stores the name under "WriteFile" and
// writes every line of the output list into the file.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;

namespace vyx {

class DialogContext;

class ResultFileDialog final : public QDialog {
  Q_OBJECT
 public:
  // Item ids of the dialog's controls.
  static constexpr int kBrowseButton = 26000;
  static constexpr int kNameField = 26002;
  static constexpr int kWriteButton = 26003;
  static constexpr int kCloseButton = 26004;
  static constexpr int kClearButton = 26005;
  static constexpr int kEditButton = 26007;
  static constexpr int kHelpPanel = 127;
  static constexpr int kNameLimit = 260;

  // edit opens a file (DOS name) in the user's editor; without it the Edit
  // button is disabled. help shows a help panel (may be empty).
  ResultFileDialog(DialogContext& m, QWidget& owner, std::function<void(const std::string&)> edit = {},
                   std::function<void(int)> help = {});

  // Write: 1 when the file was written.
  int Write();
  // Browse: the file dialog; a chosen file's name goes into the field.
  void Browse();

  QLineEdit& nameField() const { return *name_; }

 private:
  DialogContext& m_;
  std::function<void(const std::string&)> edit_;
  std::function<void(int)> help_;
  QLineEdit* name_ = nullptr;
};

}  // namespace vyx
