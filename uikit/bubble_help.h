// Bubble help: when the mouse pointer rests (800 ms) on a control of a window
// that has bubble help, a balloon (the resource library's bitmaps 50 and 51)
// shows the resource string whose id is the control's id, with its lower
// left corner at the pointer. A control without such a string gets no
// balloon. Moving to another control hides the balloon and starts a new
// wait; a click, a key, or the window turning inactive hide it. The
// windows' own tool tips give way to the balloons while bubble help is on.
// The program-wide switch (ShowBubbleHelp) silences every tool tip while
// bubble help is off. GUI thread only.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace vyx {

class BubbleHelp final : public QObject {
  Q_OBJECT
 public:
  static constexpr int kWaitMs = 800;

  // Bubble help on for window (and its controls), or off again.
  static void Start(QWidget& window);
  static void Stop(QWidget& window);
  static bool IsOn(const QWidget& window);

  // The one instance; made with the first window.
  static BubbleHelp& Instance();

  // The balloon shown now (nullptr when none), and the control it explains.
  QWidget* Balloon() const;
  QWidget* BalloonControl() const { return control_; }
  bool Waiting() const { return timer_.isActive(); }

  // Shows the balloon for control with its lower left corner at global
  // (screen) position at; nothing when the control has no text.
  void Show(QWidget& control, QPoint at);
  void Hide();

  // The control a widget belongs to (itself or the nearest parent that
  // carries a control id), or nullptr.
  static QWidget* ControlOf(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  BubbleHelp();
  bool Watched(const QWidget* widget) const;
  void PointerMoved(QWidget* widget);
  void TimerFired();

  std::vector<QPointer<QWidget>> windows_;
  QTimer timer_;
  QPointer<QWidget> balloon_;
  QPointer<QWidget> control_;
};

// Switches bubble help on or off for the whole program (on by default):
// while it is off, no window shows the help bubbles (tool tips) of its
// controls.
void ShowBubbleHelp(bool on);
bool BubbleHelpShown();

}  // namespace vyx
