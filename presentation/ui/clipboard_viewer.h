// The clipboard viewer: a window that shows the clipboard's text in an
// editable field, can follow every change of the clipboard, and hands a
// piece of the text (at most 1000 characters: the selection, else the
// beginning) to the main window as text string 1. Its state lives on
// while the window is closed (presentation/clipboard_state.h).
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QPlainTextEdit;

namespace vyx {

class DialogContext;
class SquareButton;
struct ClipboardState;

class ClipboardViewer final : public QWidget {
  Q_OBJECT
 public:
  // Item ids of the window's controls.
  static constexpr int kViewerBox = 8000;
  static constexpr int kUseQuitButton = 8001;
  static constexpr int kLimitText = 8003;
  static constexpr int kQuitButton = 8004;
  static constexpr int kTextField = 8005;
  static constexpr int kUseButton = 8010;
  static constexpr int kFontButton = 8012;
  static constexpr int kHelpPanel = 106;

  // help shows a help panel (may be empty).
  ClipboardViewer(DialogContext& m, ClipboardState& state, std::function<void(int)> help);
  ~ClipboardViewer() override;

  // The main window's Clipboard command: the first time the window is made
  // (with the clipboard's text unless an edited text is kept); every time
  // the clipboard is read, its text shown unless an edited text is kept,
  // and the window brought to the front.
  void Open();

  // Reads the clipboard's text into the state; false when there is none
  // (with messages: why, in a warning).
  bool ReadClipboard(bool messages);
  // Shows the state's text in the field.
  void ShowClipText();
  // Puts the selection (or the first 1000 characters) into text string 1;
  // false when refused (too long a selection, hex mode).
  bool UseClipText();

  QPlainTextEdit& textField() const { return *text_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ApplyUseButtons();
  void ApplyFont();
  void FollowClipboard(bool on);
  void KeepEditedText();
  void LimitText();
  void Quit();

  DialogContext& m_;
  ClipboardState& state_;
  std::function<void(int)> help_;
  QCheckBox* viewer_box_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  SquareButton* use_ = nullptr;
  SquareButton* use_quit_ = nullptr;
  QString accepted_text_;  // the field's text before the last change
  QMetaObject::Connection following_;
  bool placed_ = false;
  bool closing_by_command_ = false;
};

}  // namespace vyx
