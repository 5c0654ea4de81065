// What the directory report and the directory deleter dialogs share: the
// directory entry field with its browse button, and Run, Stop, Clear and
// Close. While a search or tool runs, Run and Clear (and whatever the
// dialog adds with LockWhileRunning) are disabled; they come back when it
// ends. The dialogs are modal; their tool runs on in its own thread.
#pragma once

#include <QDialog>
#include <QTimer>

#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vyx {

class DialogContext;

class DirectoryToolDialog : public QDialog {
  Q_OBJECT
 public:
  // The item ids of the dialog's controls, and its help panel (F1).
  struct Items {
    int stop, clear, run, close, entry, browse, help_panel;
  };

 protected:
  // path: the text kept for the program's run (shown, and updated at Run
  // and Clear); browse_title: the directory dialog's title.
  DirectoryToolDialog(DialogContext& m, QWidget& owner, const QString& title, const Items& items, std::string& path,
                      const QString& browse_title);

  // Lays the controls out, with `extra` (may be null) between the entry
  // field and the buttons; then places the dialog over its owner.
  void Finish(QWidget* extra);

  // Controls that are disabled while a search or tool runs, like Run.
  void LockWhileRunning(QWidget* control) { locked_.push_back(control); }

  // Starts the tool on the typed directory (Run).
  virtual void StartTool(const std::string& typed) = 0;
  // Asks the running tool to stop (Stop).
  virtual void StopTool() = 0;
  // What Clear does beyond emptying the directory.
  virtual void ClearMore() {}

  DialogContext& m_;

 private:
  void Run();
  void Clear();
  void Browse();
  void FollowRunningState();

  QWidget& owner_;
  std::string& path_;
  QString browse_title_;
  int help_panel_;
  QLineEdit* entry_ = nullptr;
  QPushButton* run_ = nullptr;
  QPushButton* stop_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* browse_ = nullptr;
  std::vector<QWidget*> locked_;
  QTimer follow_;  // follows iSearchState while the dialog is open
};

}  // namespace vyx
