/*
 * Opens the resource library with dlopen, looks up its find function and serves texts and bitmaps
 * through that pointer. g_handle and g_find are set together at the end of a successful load and
 * cleared together on freeing, both under g_load_mutex. Readers take no lock: they load g_find
 * atomically and return an empty string or nullopt while it is null. Freeing does not wait for
 * readers, so the caller must have stopped them first.
 */
#include "resources/resource_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "platform/errors.h"
#include "platform/install_layout.h"
#include "resources/vyxres.h"

namespace vyx {

namespace {

// Desktop codes for a module that exists but cannot be used.
constexpr APIRET kErrorProcNotFound = 127;
constexpr APIRET kErrorBadExeFormat = 193;

constexpr const char* kLoadErrorTitle = "VYX V7.5c Error Message";
constexpr const char* kLoadErrorFormat =
    "Error loading VYXRES.DLL. Make sure this DLL is in the LIBPATH or start your LIBPATH starts with .; "
    "which means the directory you started VYX from. Make sure the VYXRES.DLLL is located there.Error code was %u.";

using FindFn = const void* (*)(int, int, size_t*);

std::mutex g_load_mutex;         // serialises opening and closing
void* g_handle = nullptr;        // dlopen handle, under g_load_mutex
std::atomic<FindFn> g_find{nullptr};

ResourceLoadError MakeError(APIRET code) {
  char text[512];
  std::snprintf(text, sizeof text, kLoadErrorFormat, static_cast<unsigned>(code));
  return ResourceLoadError{code, kLoadErrorTitle, text};
}

// Desktop code for a library file that cannot be opened.
APIRET CodeForFile(const std::string& path) {
  // dlopen gives no error number, so the path is examined afterwards: if stat fails, its errno is
  // translated; if the file is there, it did not load, which gives 193.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return ApiretFromErrno(errno, Missing::File);
  return kErrorBadExeFormat;
}

// Opens the library: the override file, else the copy beside the program or
// in the installation's library directory, else the one the loader finds
// by name. Sets handle or returns the desktop code.
APIRET OpenLibrary(void*& handle) {
  // A variable set to an empty string counts as unset. A non-empty one is final: if that file
  // fails to open, no other place is tried.
  if (const char* override_path = std::getenv(kResourceLibraryEnv); override_path && *override_path) {
    const std::string path(override_path);
    handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle ? NO_ERROR : CodeForFile(path);
  }
  // Getting the bare file name back means there is no path to try, which leaves the search to the
  // loader.
  if (const std::string file = ProgramLibraryFile(kResourceLibraryFile); file != kResourceLibraryFile) {
    handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle ? NO_ERROR : CodeForFile(file);
  }
  handle = ::dlopen(kResourceLibraryFile, RTLD_NOW | RTLD_LOCAL);
  return handle ? NO_ERROR : ERROR_FILE_NOT_FOUND;
}

std::string LoadText(int id, std::size_t buffer) {
  FindFn find = g_find.load(std::memory_order_acquire);
  if (!find) return {};
  size_t size = 0;
  const char* text = static_cast<const char*>(find(VYXRES_STRING, id, &size));
  if (!text) return {};
  // One place is kept for a terminator, as in a char buffer: with buffer 100, a text of 150
  // characters is cut to 99.
  return std::string(text, std::min(size, buffer - 1));
}

}  // namespace

std::expected<void, ResourceLoadError> LoadResourceLibrary() {
  std::lock_guard lock(g_load_mutex);
  if (g_handle) return {};
  void* handle = nullptr;
  if (APIRET code = OpenLibrary(handle); code != NO_ERROR) return std::unexpected(MakeError(code));
  auto find = reinterpret_cast<FindFn>(::dlsym(handle, VYXRES_FIND_SYMBOL));
  if (!find) {
    ::dlclose(handle);
    return std::unexpected(MakeError(kErrorProcNotFound));
  }
  g_handle = handle;
  // The release store pairs with the readers' acquire loads, so a thread that sees the pointer
  // also sees the loaded library behind it.
  g_find.store(find, std::memory_order_release);
  return {};
}

void* OpenResourceModule() {
  void* handle = nullptr;
  // dlopen counts its handles, so this one keeps the library mapped even after
  // FreeResourceLibrary.
  return OpenLibrary(handle) == NO_ERROR ? handle : nullptr;
}

bool ResourceLibraryLoaded() { return g_find.load(std::memory_order_acquire) != nullptr; }

void FreeResourceLibrary() {
  std::lock_guard lock(g_load_mutex);
  if (!g_handle) return;
  // Withdrawn before dlclose, so that a later reader finds null and not an address in an unmapped
  // library.
  g_find.store(nullptr, std::memory_order_release);
  ::dlclose(g_handle);
  g_handle = nullptr;
}

std::string LoadResString(int id) { return LoadText(id, kResStringBuffer); }

std::string LoadBubbleHelpString(int id) { return LoadText(id, kBubbleHelpBuffer); }

std::optional<PointerImage> LoadResBitmap(int id) {
  FindFn find = g_find.load(std::memory_order_acquire);
  if (!find) return std::nullopt;
  size_t size = 0;
  const auto* lines = static_cast<const char* const*>(find(VYXRES_BITMAP, id, &size));
  if (!lines) return std::nullopt;
  // The library reports the size in bytes of the pointer array, so dividing gives the number of
  // lines.
  return ReadPointerImage({lines, size / sizeof(const char*)});
}

}  // namespace vyx
