/*
 * Keeps the clipboard viewer's text within its byte limit and switches the two use flags together,
 * telling the installed listener after each switch.
 */
#include "presentation/clipboard_state.h"

#include <utility>

namespace vyx {
namespace {

std::mutex g_listener_mutex;
std::function<void()> g_listener;  // under g_listener_mutex

}  // namespace

void ClipboardState::SetText(std::string text) {
  if (text.size() > kClipTextMax) {
    // text[cut] is the first byte dropped. While it is a continuation byte the cut moves back, so
    // a two-byte character at 9999 and 10000 leaves 9999 bytes.
    std::size_t cut = kClipTextMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  szClipText = std::move(text);
  usClipLength = static_cast<uint16_t>(szClipText.size());
}

ClipboardState& SharedClipboardState() {
  static ClipboardState state;
  return state;
}

void LockClipboardUse(bool enabled) {
  ClipboardState& state = SharedClipboardState();
  state.iUseQuitOn = enabled ? 1 : 0;
  state.iUseOn = enabled ? 1 : 0;
  std::function<void()> listener;
  {
    std::lock_guard lock(g_listener_mutex);
    // Copied under the lock but called after it, so a listener may itself install another without
    // a deadlock.
    listener = g_listener;
  }
  if (listener) listener();
}

void SetClipboardUseListener(std::function<void()> listener) {
  std::lock_guard lock(g_listener_mutex);
  g_listener = std::move(listener);
}

}  // namespace vyx
