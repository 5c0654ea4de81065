// The application killer in the program's window: starts the killer for
// command 537 with what it needs of the main window (its X window, which
// is never closed, and the desktop's double-click time and distance), and
// turns the hook's stop request into the main window's stop message.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace vyx {

class ApplicationKiller;

class KillerControl final : public QObject {
  Q_OBJECT
 public:
  // A child of main_window.
  explicit KillerControl(QWidget& main_window);
  // Removes a hook still installed.
  ~KillerControl() override;

  // Command 537: starts the killer (see ApplicationKiller::Start).
  void Start();
  // The main window's answer to the stop message: removes the hook.
  void StopMessage();
  // True while the hook is installed.
  bool Active() const;

 signals:
  // The stop message (WM_USER+8) for the main window; emitted in the GUI
  // thread when the user has ended the killer.
  void stopMessage();

 private:
  QPointer<QWidget> main_window_;
  std::unique_ptr<ApplicationKiller> killer_;  // made at the first start
};

}  // namespace vyx
