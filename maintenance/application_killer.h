// The application killer: while it is on, a double click of mouse button 1
// closes the window under the pointer, and a double click of button 2 or 3
// ends it. Command 537 starts the thread Kill_Proc, which shows the
// instructions, hands the program's anchor block to the hook library
// (InitDLL) and installs the hook (StartInputHook). The hook posts the stop
// message when the user ends the killer; the main window answers it with
// StopMessage, which calls StopInputHook.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "hook/vyxhook.h"
#include "maintenance/hook_library.h"

namespace vyx {

inline constexpr const char* kKillerInstructions =
    "Double click on mouse button 1 to start  killing applications. Dobule click on mouse button 2 or 3 to reset "
    "the killer in the non-killing mode. ";

// What the program gives the killer.
struct KillerHost {
  unsigned long main_window = 0;       // X window of the main window (never closed); 0: none
  std::string display;                 // X display to watch; empty: $DISPLAY
  unsigned double_click_ms = 0;        // the desktop's double-click time; 0: the hook's default
  unsigned double_click_distance = 0;  // and distance in pixels; 0: the hook's default
  // Posts the stop message to the main window. Called on the hook's
  // thread; must not wait for the main window.
  std::function<void()> post_stop;
};

class ApplicationKiller {
 public:
  explicit ApplicationKiller(KillerHost host);
  ~ApplicationKiller();  // Close()
  ApplicationKiller(const ApplicationKiller&) = delete;
  ApplicationKiller& operator=(const ApplicationKiller&) = delete;

  // Command 537. Starts Kill_Proc; false when the thread cannot be started
  // ("Can't start thread Kill_Proc. Returncode is %i"). While the killer is
  // on (or starting) it only shows the instructions again: one hook at a
  // time, which one stop message ends.
  bool Start();

  // The stop message: removes the hook (StopInputHook) when it is on.
  // Called on the main thread.
  void StopMessage();

  // True while the hook is installed.
  bool Active() const;

  // The program ends: waits for Kill_Proc (a waiting instructions box is
  // answered by the Desktop port's shutdown) and removes the hook.
  void Close();

 private:
  enum class State { Off, Starting, On };

  void KillProc();
  static void PostToProgram(void* self, unsigned long hwnd, unsigned long msg);
  static void ShowHookMessage(void* self, const char* title, const char* text);

  KillerHost host_;
  VyxHookAnchor anchor_{};  // the program's anchor block, handed to InitDLL
  HookLibrary library_;
  mutable std::mutex mutex_;  // guards state_ and stop_pending_
  State state_ = State::Off;
  bool stop_pending_ = false;  // the stop message came while Kill_Proc was installing
  std::jthread thread_;        // Kill_Proc
};

}  // namespace vyx
