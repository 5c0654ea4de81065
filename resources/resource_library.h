// Opening the resource library VYXRES at run time and reading texts from it.
// The program opens it once at start-up and stops with the returned message
// when it cannot; afterwards any thread may read texts.
#pragma once

#include <cstddef>
#include <expected>
#include <string>

#include <optional>

#include "platform/dos_types.h"
#include "resources/pointer_image.h"

namespace vyx {

// File name of the resource library.
inline constexpr const char* kResourceLibraryFile = "libVYXRES.so";
// Environment variable naming the library file to open instead (tests).
inline constexpr const char* kResourceLibraryEnv = "VYX_RESLIB";

// Text buffers of the string loads: a text holds at most size - 1 characters.
inline constexpr std::size_t kResStringBuffer = 100;
inline constexpr std::size_t kBubbleHelpBuffer = 128;

// Why the library could not be opened, as the program shows it.
struct ResourceLoadError {
  APIRET code = NO_ERROR;  // ERROR_FILE_NOT_FOUND when no library file exists
  std::string title;       // "VYX V7.5c Error Message"
  std::string message;     // the start-up error text with the code filled in
};

// Opens VYXRES (once; later calls return at once while it is open). Looks
// for the file named by VYX_RESLIB when set; otherwise for libVYXRES.so in
// the program's directory, then in the installation's library directory
// (platform/install_layout.h), then along the program's run path and the
// system's library search path.
std::expected<void, ResourceLoadError> LoadResourceLibrary();

// Opens the same library file once more as a module of the caller's own,
// for a library that keeps its own handle (the hook library does): a
// dlopen handle that the caller closes with dlclose, or nullptr when the
// file cannot be opened.
void* OpenResourceModule();

// True while the library is open.
bool ResourceLibraryLoaded();

// Closes the library. No thread may be reading from it at the time.
void FreeResourceLibrary();

// The string with this id, at most 99 characters; empty when the library
// is not open or holds no such string.
std::string LoadResString(int id);

// A bubble-help string (keyed by control id), at most 127 characters;
// empty when missing.
std::string LoadBubbleHelpString(int id);

// The bitmap with this id as pixels (hot spot 0, 0); nullopt when the
// library is not open, holds no such bitmap, or holds a damaged one.
std::optional<PointerImage> LoadResBitmap(int id);

}  // namespace vyx
