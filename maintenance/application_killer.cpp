/*
 * Runs the killer's hook through three states, Off, Starting and On, guarded by one mutex. Start
 * launches a thread that shows the instructions, loads the library and installs the hook, then
 * ends, leaving the hook in place. A stop message travels from the hook through the host's
 * callback to StopMessage, which removes the hook.
 */
#include "maintenance/application_killer.h"

#include <system_error>
#include <utility>

#include "platform/desktop_port.h"
#include "settings/common_routines.h"

namespace vyx {

ApplicationKiller::ApplicationKiller(KillerHost host) : host_(std::move(host)) {
  anchor_.hwndClient = host_.main_window;
  anchor_.post = &ApplicationKiller::PostToProgram;
  anchor_.message = &ApplicationKiller::ShowHookMessage;
  // The anchor holds this object's address and, below, a pointer into host_.display, so host_ must
  // stay unchanged while the library uses the block.
  anchor_.context = this;
  anchor_.display = host_.display.empty() ? nullptr : host_.display.c_str();
  anchor_.dblclk_time = host_.double_click_ms;
  anchor_.dblclk_distance = host_.double_click_distance;
}

ApplicationKiller::~ApplicationKiller() { Close(); }

bool ApplicationKiller::Start() {
  {
    std::unique_lock lock(mutex_);
    if (state_ != State::Off) {
      // Released before the box, so that KillProc and StopMessage can take the mutex while it is
      // shown.
      lock.unlock();
      ErrorBox(kKillerInstructions);
      return true;
    }
  }
  if (thread_.joinable()) thread_.join();  // the last Kill_Proc has done its work
  {
    std::lock_guard lock(mutex_);
    // Set before the thread exists: a second Start then sees Starting, and KillProc's own result
    // is not overwritten.
    state_ = State::Starting;
    stop_pending_ = false;
  }
  try {
    thread_ = std::jthread([this] { KillProc(); });
  } catch (const std::system_error& e) {
    {
      std::lock_guard lock(mutex_);
      state_ = State::Off;
    }
    ErrorBoxFormat("Can't start thread Kill_Proc. Returncode is %i", e.code().value());
    return false;
  }
  return true;
}

void ApplicationKiller::KillProc() {
  ErrorBox(kKillerInstructions);
  if (!library_.Open()) {
    ErrorBox(VYXHOOK_LOAD_ERROR);
    std::lock_guard lock(mutex_);
    state_ = State::Off;
    return;
  }
  // A missing InputProc is reported by StartInputHook, which then fails.
  (void)library_.InitDLL(&anchor_);
  const bool installed = library_.StartInputHook() != 0;
  {
    std::lock_guard lock(mutex_);
    // A stop that came during Starting wins over a successful install: the state goes to Off and
    // the hook is removed below.
    if (installed && !stop_pending_) {
      state_ = State::On;
      return;
    }
    state_ = State::Off;
    stop_pending_ = false;
  }
  // Frees what InitDLL loaded (and removes a hook the user ended at once).
  library_.StopInputHook();
}

void ApplicationKiller::StopMessage() {
  {
    std::lock_guard lock(mutex_);
    if (state_ == State::Starting) stop_pending_ = true;
    if (state_ != State::On) return;
    // Off is set before the unlocked call, so a repeated stop message returns above.
    state_ = State::Off;
  }
  library_.StopInputHook();
}

bool ApplicationKiller::Active() const {
  std::lock_guard lock(mutex_);
  return state_ == State::On;
}

void ApplicationKiller::Close() {
  // After the join the state can no longer be Starting, so On or Off decides alone.
  if (thread_.joinable()) thread_.join();
  bool on = false;
  {
    std::lock_guard lock(mutex_);
    on = state_ == State::On;
    state_ = State::Off;
  }
  if (on) library_.StopInputHook();
}

void ApplicationKiller::PostToProgram(void* self, unsigned long /*hwnd*/, unsigned long msg) {
  const auto* killer = static_cast<ApplicationKiller*>(self);
  if (msg == VYXHOOK_STOP_MESSAGE && killer->host_.post_stop) killer->host_.post_stop();
}

void ApplicationKiller::ShowHookMessage(void* /*self*/, const char* title, const char* text) {
  // The library's own warning box: its title (string 611 of the resource
  // library, empty without it), the beep first, OK to confirm.
  Desktop().Ask(title ? title : "", text ? text : "", Buttons::Ok, Look(BoxIcon::Warning, std::nullopt, true));
}

}  // namespace vyx
