// What the clipboard viewer keeps for the whole run, also while its window
// is closed: the text shown (or the user's edit of it), whether it installs
// itself as the clipboard's follower, whether its two use buttons may act
// (not while a search or tool runs), and its font.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "settings/profile_records.h"

namespace vyx {

inline constexpr std::size_t kClipTextMax = 10000;   // bytes kept of the clipboard's text
inline constexpr std::size_t kClipEditLimit = 10001;  // characters the text field takes
inline constexpr std::size_t kClipUseMax = 1000;      // characters that become the search text

struct ClipboardState {
  int32_t iViewerOn = 0;  // the viewer box is checked: the window follows every clipboard change
  std::string szClipText;  // the text shown, at most kClipTextMax bytes
  int32_t iTextKept = 0;   // 1: szClipText is the user's edited text, kept when the window opens
  uint16_t usClipLength = 0;
  uint16_t usClipFormat = 0;  // 1 text, 3 display text
  std::atomic<int32_t> iUseQuitOn{1};  // "Use+Quit!" may act
  std::atomic<int32_t> iUseOn{1};      // "Use!" may act
  int32_t iFontSet = 0;                // fattrs has been set up
  FontAttrs fattrs;

  // Keeps text (cut to kClipTextMax bytes, never inside a UTF-8 sequence)
  // with its length.
  void SetText(std::string text);
};

// The program's one clipboard state.
ClipboardState& SharedClipboardState();

// Lets the two use buttons act (enabled) or not; any thread may call it
// (the search and the directory tools do, around their work). The window
// that shows the buttons follows through the listener.
void LockClipboardUse(bool enabled);
// The window's listener (called in the caller's thread), or none.
void SetClipboardUseListener(std::function<void()> listener);

}  // namespace vyx
