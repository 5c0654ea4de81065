// A DesktopPort for tests: records every call and answers questions from a
// script (then with the safe answer). Installs itself for its lifetime.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/desktop_port.h"

namespace vyx {

class RecordingDesktop final : public DesktopPort {
 public:
  RecordingDesktop() { SetDesktop(this); }
  ~RecordingDesktop() override { SetDesktop(nullptr); }
  RecordingDesktop(const RecordingDesktop&) = delete;
  RecordingDesktop& operator=(const RecordingDesktop&) = delete;

  void ErrorBox(std::string_view text) override {
    std::lock_guard lock(mutex_);
    errors_.emplace_back(text);
  }
  Answer Ask(std::string_view title, std::string_view text, Buttons buttons, const BoxLook& look = {}) override {
    if (on_ask_) on_ask_(text);
    std::lock_guard lock(mutex_);
    questions_.emplace_back(text);
    question_titles_.emplace_back(title);
    question_icons_.push_back(IconOf(buttons, look));
    question_defaults_.push_back(DefaultAnswerOf(buttons, look));
    question_beeps_.push_back(look.beep);
    if (answers_.empty()) return SafeAnswer(buttons);
    Answer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  void ShowWaitPointer(bool on) override {
    std::lock_guard lock(mutex_);
    wait_pointer_calls_.push_back(on);
  }

  // Runs before every question is answered (what happens while a person
  // would read it).
  void OnAsk(std::function<void(std::string_view)> action) { on_ask_ = std::move(action); }

  void QueueAnswer(Answer a) {
    std::lock_guard lock(mutex_);
    answers_.push_back(a);
  }
  std::vector<std::string> errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
  }
  std::vector<std::string> questions() const {
    std::lock_guard lock(mutex_);
    return questions_;
  }
  // The titles of the questions, in the same order.
  std::vector<std::string> question_titles() const {
    std::lock_guard lock(mutex_);
    return question_titles_;
  }
  // The icon, the button Enter presses and whether the beep came first, of
  // each question, in the same order.
  std::vector<BoxIcon> question_icons() const {
    std::lock_guard lock(mutex_);
    return question_icons_;
  }
  std::vector<Answer> question_defaults() const {
    std::lock_guard lock(mutex_);
    return question_defaults_;
  }
  std::vector<bool> question_beeps() const {
    std::lock_guard lock(mutex_);
    return question_beeps_;
  }
  std::vector<bool> wait_pointer_calls() const {
    std::lock_guard lock(mutex_);
    return wait_pointer_calls_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    errors_.clear();
    questions_.clear();
    question_titles_.clear();
    question_icons_.clear();
    question_defaults_.clear();
    question_beeps_.clear();
    wait_pointer_calls_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> errors_;
  std::vector<std::string> questions_;
  std::vector<std::string> question_titles_;
  std::vector<BoxIcon> question_icons_;
  std::vector<Answer> question_defaults_;
  std::vector<bool> question_beeps_;
  std::vector<bool> wait_pointer_calls_;
  std::deque<Answer> answers_;
  std::function<void(std::string_view)> on_ask_;
};

}  // namespace vyx
