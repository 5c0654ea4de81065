// What kind of program a file is, in the desktop's kind flags: an ELF file
// or a "#!" script with an execute bit is a program; one linked against a
// window-system library (X11, Wayland, Qt, GTK and the like) is a window
// program, every other one a text program that runs in a terminal. A file
// that begins with "MZ" is a Windows program. Anything else is no program
// (0). On Linux a program has no extension; the kind comes from the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

inline constexpr uint32_t kAppTypeMask = 0x3;           // the low two bits: the session kind
inline constexpr uint32_t kAppNotWindowCompat = 1;      // full-screen text program
inline constexpr uint32_t kAppWindowCompat = 2;         // text program in a window (a terminal)
inline constexpr uint32_t kAppWindowApi = 3;            // window program
inline constexpr uint32_t kAppDos = 0x20;               // DOS program
inline constexpr uint32_t kAppWindows = 0x1000;         // Windows program
inline constexpr uint32_t kAppWindowsKinds = 0x200 | 0x400 | 0x1000;
inline constexpr uint32_t kAppDosChoice = 999;          // "DOS" as chosen in the program type dialog

// True for the DOS kinds and the Windows kinds.
constexpr bool IsDosKind(uint32_t flags) { return flags == kAppDosChoice || (flags & kAppDos) != 0; }
constexpr bool IsWindowsKind(uint32_t flags) { return flags != kAppDosChoice && (flags & kAppWindowsKinds) != 0; }

// The kind flags of the file at host_path (links followed); 0 when it is no
// program or cannot be read.
uint32_t QueryAppType(const std::string& host_path);

// The libraries an ELF file asks for (its DT_NEEDED names); empty for any
// other file or one that cannot be read.
std::vector<std::string> NeededLibraries(const std::string& host_path);

// True when a library name belongs to a window system or a window toolkit.
bool IsWindowSystemLibrary(std::string_view library);

}  // namespace vyx
