// The results folder settings dialog (template 129): where the folder is
// made, whether each search makes a new one, adds to one or replaces one,
// and whether it holds links to the found files or copies of them.
#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace vyx {

class DialogContext;

class FolderSettingsDialog final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOkButton = 28000;
  static constexpr int kDefaultButton = 28001;
  static constexpr int kCancelButton = 28002;
  static constexpr int kLocationEntry = 28004;
  static constexpr int kBrowseButton = 28005;
  static constexpr int kHelpPanel = 129;  // F1
  // The radio buttons have the ids of the behaviour codes they stand for
  // (28006-28008, 28012, 28013).

  // Shows the settings of the profile; m must outlive the dialog. Centred
  // over owner.
  FolderSettingsDialog(DialogContext& m, QWidget& owner);

  // OK: a location that is not empty must be a directory that can be
  // entered (otherwise its message, and the dialog stays); then the three
  // settings are written to the profile and the dialog closes.
  void accept() override;

  // Default: the desktop directory, a folder replaced at each search and
  // links; the location and the folder behaviour are written at once.
  void Default();

 private:
  QRadioButton* Radio(int code) const;
  int32_t Checked(std::initializer_list<int> codes) const;
  void Show(const std::string& location, int32_t folder, int32_t objects);

  DialogContext& m_;
  QLineEdit* location_ = nullptr;
};

}  // namespace vyx
