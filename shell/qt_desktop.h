// The Desktop port of the program: message boxes, questions and the wait
// pointer in the GUI thread. A call from a worker thread is carried out by
// the GUI thread while the worker waits for it; the GUI thread itself never
// waits for a worker here.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/desktop_port.h"

namespace vyx {

class QtDesktop final : public QObject, public DesktopPort {
  Q_OBJECT
 public:
  // Lives in (and must be made by) the GUI thread.
  explicit QtDesktop(QObject* parent = nullptr);
  ~QtDesktop() override;

  // Title of the warning boxes (the program title) and the window that owns them.
  void SetTitle(const QString& title);
  void SetOwner(QWidget* owner);

  // Beeps, then a moveable warning box titled with the program title.
  void ErrorBox(std::string_view text) override;
  // A message box with these buttons; its icon and the button Enter
  // presses as the look says (IconOf, DefaultAnswerOf), the beep first when
  // asked for.
  Answer Ask(std::string_view title, std::string_view text, Buttons buttons, const BoxLook& look = {}) override;
  // The wait pointer over the whole program, on or off (calls nest).
  void ShowWaitPointer(bool on) override;

  // The program is ending: every worker still waiting for a box gets the
  // answer that changes nothing at once, and later calls from workers
  // return that answer without showing anything.
  void Shutdown();

  // Worker calls waiting for the GUI thread now.
  std::size_t WaitingCalls();

 private:
  struct Pending {
    std::mutex mutex;
    std::condition_variable done_cv;
    bool done = false;
    Answer answer = Answer::Cancel;
  };

  // Runs show() in the GUI thread and returns its answer; from a worker it
  // waits for the GUI thread (or for Shutdown, which gives `safe`).
  template <typename Show>
  Answer InGuiThread(Show show, Answer safe);
  static void Finish(Pending& pending, Answer answer);

  Answer ShowQuestion(const QString& title, const QString& text, Buttons buttons, const BoxLook& look);
  void ShowError(const QString& text);

  QString title_;
  QPointer<QWidget> owner_;
  std::mutex mutex_;  // guards pending_ and shut_down_
  std::vector<std::shared_ptr<Pending>> pending_;
  bool shut_down_ = false;
  int wait_pointer_depth_ = 0;  // GUI thread only
};

}  // namespace vyx
