/*
 * Shows message boxes and the wait pointer in the GUI thread for callers in any thread. ErrorBox
 * and Ask convert their texts and hand a closure to InGuiThread, which runs it directly in the GUI
 * thread, or else queues it and blocks the worker on a shared Pending record. Finish stores the
 * one answer that counts, whether it comes from the box or from Shutdown. mutex_ guards the list
 * of records and the shutdown flag, and each record has its own mutex, so no box is shown with a
 * lock held.
 */
#include "shell/qt_desktop.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

#include <algorithm>

#include "uikit/display_text.h"

namespace vyx {
namespace {

QMessageBox::StandardButtons ToQt(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton ToQt(Answer answer) {
  switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
  }
  return QMessageBox::Cancel;
}

QMessageBox::Icon ToQt(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Information: return QMessageBox::Information;
  }
  return QMessageBox::Question;
}

Answer FromQt(int button, Answer fallback) {
  switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return fallback;  // closed without a button
  }
}

}  // namespace

QtDesktop::QtDesktop(QObject* parent) : QObject(parent), title_(QStringLiteral("VYX V7.5c")) {}

QtDesktop::~QtDesktop() { Shutdown(); }

void QtDesktop::SetTitle(const QString& title) { title_ = title; }

void QtDesktop::SetOwner(QWidget* owner) { owner_ = owner; }

// The first answer wins. If Shutdown has stored Cancel while a box is still open, a later Yes from
// that box finds done set and is dropped.
void QtDesktop::Finish(Pending& pending, Answer answer) {
  {
    std::lock_guard lock(pending.mutex);
    if (pending.done) return;
    pending.done = true;
    pending.answer = answer;
  }
  pending.done_cv.notify_all();
}

template <typename Show>
Answer QtDesktop::InGuiThread(Show show, Answer safe) {
  // The GUI thread must not queue and wait: it would block on an event that it alone can process.
  if (QThread::currentThread() == thread()) return show();
  auto pending = std::make_shared<Pending>();
  {
    std::lock_guard lock(mutex_);
    // Tested under the same lock as the push, so a call either sees the flag or is in the list
    // that Shutdown copies. Otherwise a worker could wait for ever.
    if (shut_down_) return safe;
    pending_.push_back(pending);
  }
  // The closure holds pending and show by value, because Shutdown may release the worker before
  // this event runs.
  QMetaObject::invokeMethod(
      this,
      [pending, show, safe] {
        {
          std::lock_guard lock(pending->mutex);
          if (pending->done) return;  // answered by Shutdown meanwhile
        }
        Finish(*pending, show());
      },
      Qt::QueuedConnection);
  Answer answer;
  {
    std::unique_lock lock(pending->mutex);
    // The predicate covers an answer given before the wait began as well as spurious wake-ups.
    pending->done_cv.wait(lock, [&] { return pending->done; });
    answer = pending->answer;
  }
  std::lock_guard lock(mutex_);
  std::erase(pending_, pending);
  return answer;
}

void QtDesktop::Shutdown() {
  std::vector<std::shared_ptr<Pending>> waiting;
  {
    std::lock_guard lock(mutex_);
    shut_down_ = true;
    // Copied so that the records are finished without mutex_, which each woken worker needs to
    // erase its own record.
    waiting = pending_;
  }
  for (const auto& pending : waiting) Finish(*pending, Answer::Cancel);
}

std::size_t QtDesktop::WaitingCalls() {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void QtDesktop::ShowError(const QString& text) {
  QApplication::beep();
  QMessageBox box(QMessageBox::Warning, title_, text, QMessageBox::Ok, owner_);
  box.exec();
}

Answer QtDesktop::ShowQuestion(const QString& title, const QString& text, Buttons buttons, const BoxLook& look) {
  if (look.beep) QApplication::beep();
  QMessageBox box(ToQt(IconOf(buttons, look)), title, text, ToQt(buttons), owner_);
  box.setDefaultButton(ToQt(DefaultAnswerOf(buttons, look)));
  // Closing the box (Escape, the title bar) still changes nothing.
  return FromQt(box.exec(), SafeAnswer(buttons));
}

void QtDesktop::ErrorBox(std::string_view text) {
  // Converted before the hand-over: the caller's view may be gone when a queued box runs after
  // Shutdown.
  const QString shown = DisplayText(text);
  InGuiThread(
      [this, shown] {
        ShowError(shown);
        return Answer::Ok;
      },
      Answer::Ok);
}

Answer QtDesktop::Ask(std::string_view title, std::string_view text, Buttons buttons, const BoxLook& look) {
  const QString shown_title = DisplayText(title);
  const QString shown_text = DisplayText(text);
  return InGuiThread(
      [this, shown_title, shown_text, buttons, look] { return ShowQuestion(shown_title, shown_text, buttons, look); },
      SafeAnswer(buttons));
}

void QtDesktop::ShowWaitPointer(bool on) {
  const auto apply = [this, on] {
    if (on) {
      // Qt stacks override cursors, so the depth counts our own. On, on, off leaves depth 1 and
      // the wait pointer showing; an off at depth 0 is ignored.
      ++wait_pointer_depth_;
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (wait_pointer_depth_ > 0) {
      --wait_pointer_depth_;
      QApplication::restoreOverrideCursor();
    }
  };
  if (QThread::currentThread() == thread()) {
    apply();
  } else {
    // Nothing is returned, so the worker does not wait. Events posted by one thread run in order,
    // so its on and off keep their sequence.
    QMetaObject::invokeMethod(this, apply, Qt::QueuedConnection);
  }
}

}  // namespace vyx
