// The exports of the hook library and the data they share. On this desktop
// the hook runs in the program's own process: the library's thread owns
// the pointer grab and calls the hook procedure, so the globals below are
// simply the library's (one copy per process that loads it).
#include "hook/vyxhook.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "hook/pointer_grab.h"
#include "resources/pointer_image.h"
#include "resources/resource_library.h"
#include "resources/string_ids.h"
#include "resources/vyxres.h"

#define VYXHOOK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using vyx::hook::PointerGrab;

constexpr int kKillerPointerId = 31;
constexpr std::size_t kTitleSize = 100;
// Return codes of a procedure lookup.
constexpr int kErrorInvalidHandle = 6;
constexpr int kErrorProcNotFound = 127;

std::mutex g_mutex;  // serialises InitDLL, StartInputHook and StopInputHook

HAB habDLL = nullptr;
void* hModDLL = nullptr;
void* hModResDLL = nullptr;
std::atomic<PFN_INPUTPROC> pfnInput{nullptr};
// Pointers: hptrOld is what the windows show by themselves (no pointer of
// the hook's); hptrCurrent is the one the hook keeps showing.
constexpr xcb_cursor_t hptrOld = XCB_NONE;
std::atomic<xcb_cursor_t> hptrCurrent{XCB_NONE};
std::atomic<unsigned long> hWndClient{0};
char pszTitle[kTitleSize] = "";

std::optional<vyx::PointerImage> g_killer_image;  // pointer 31, made into hptrCurrent on the display
std::unique_ptr<PointerGrab> g_grab;              // the installed hook
std::atomic<PointerGrab*> g_active_grab{nullptr}; // the same, for the hook procedure on the grab's thread

void ShowMessage(const std::string& text) {
  if (habDLL && habDLL->message) {
    habDLL->message(habDLL->context, pszTitle, text.c_str());
  } else {
    std::fprintf(stderr, "%s: %s\n", pszTitle, text.c_str());
  }
}

void PostStop() {
  if (habDLL && habDLL->post) habDLL->post(habDLL->context, hWndClient.load(), VYXHOOK_STOP_MESSAGE);
}

// The file this library was loaded from, to load it once more by name.
std::string OwnFile() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<const void*>(&InitDLL), &info) == 0 || !info.dli_fname) return {};
  return info.dli_fname;
}

int FreeModules() {
  int rc = 0;
  if (hModResDLL) rc = ::dlclose(hModResDLL);
  hModResDLL = nullptr;
  if (hModDLL) rc = ::dlclose(hModDLL);
  hModDLL = nullptr;
  return rc;
}

void LoadResources() {
  pszTitle[0] = '\0';
  g_killer_image.reset();
  if (!hModResDLL) return;  // no title and no killer pointer, without a message
  auto find = reinterpret_cast<const void* (*)(int, int, size_t*)>(::dlsym(hModResDLL, VYXRES_FIND_SYMBOL));
  if (!find) return;
  size_t size = 0;
  if (const auto* title = static_cast<const char*>(find(VYXRES_STRING, vyx::kStrHookTitle, &size))) {
    std::snprintf(pszTitle, kTitleSize, "%.*s", static_cast<int>(size), title);
  }
  if (const auto* lines = static_cast<const char* const*>(find(VYXRES_POINTER, kKillerPointerId, &size))) {
    g_killer_image = vyx::ReadPointerImage({lines, size / sizeof(const char*)});
  }
}

}  // namespace

VYXHOOK_EXPORT int InitDLL(HAB hab) {
  std::lock_guard lock(g_mutex);
  habDLL = hab;
  hWndClient = hab ? hab->hwndClient : 0;
  FreeModules();  // a second InitDLL replaces what the first one loaded
  const std::string own_file = OwnFile();
  hModDLL = own_file.empty() ? nullptr : ::dlopen(own_file.c_str(), RTLD_NOW | RTLD_LOCAL);
  hModResDLL = vyx::OpenResourceModule();
  LoadResources();
  if (!hModDLL) ShowMessage(VYXHOOK_LOAD_ERROR);
  hptrCurrent = XCB_NONE;
  pfnInput = hModDLL ? reinterpret_cast<PFN_INPUTPROC>(::dlsym(hModDLL, VYXHOOK_INPUTPROC)) : nullptr;
  if (!hModDLL) return kErrorInvalidHandle;
  return pfnInput.load() ? 0 : kErrorProcNotFound;
}

VYXHOOK_EXPORT int StartInputHook(void) {
  std::lock_guard lock(g_mutex);
  const auto refuse = [](const std::string& reason) {
    ShowMessage(std::string(VYXHOOK_CREATE_ERROR) + " " + reason);
    return 0;
  };
  if (g_grab) return refuse("The input hook is already installed.");
  const PFN_INPUTPROC proc = pfnInput.load();
  if (!proc) return refuse("The hook procedure InputProc was not found in VYXHOOK.");

  PointerGrab::Settings settings;
  if (habDLL) {
    if (habDLL->display) settings.display = habDLL->display;
    settings.double_click_ms = habDLL->dblclk_time;
    settings.double_click_distance = static_cast<int>(habDLL->dblclk_distance);
  }
  settings.pointer = g_killer_image ? &*g_killer_image : nullptr;
  auto grab = PointerGrab::Grab(settings);
  if (!grab) return refuse(grab.error());

  g_grab = std::move(*grab);
  hptrCurrent = g_grab->KillerPointer();
  g_active_grab = g_grab.get();
  HAB hab = habDLL;
  g_grab->Run([proc, hab](VyxQmsg& message) { proc(hab, &message, 0); },
              [] {
                // The display went away: the killer is over.
                hptrCurrent = hptrOld;
                PostStop();
              });
  return 1;
}

VYXHOOK_EXPORT int StopInputHook(void) {
  std::lock_guard lock(g_mutex);
  g_active_grab = nullptr;
  g_grab.reset();  // waits for the hook's thread
  hptrCurrent = XCB_NONE;
  pfnInput = nullptr;
  g_killer_image.reset();
  return FreeModules();
}

VYXHOOK_EXPORT int InputProc(HAB hab, VyxQmsg* pQmsg, unsigned long /*fs*/) {
  PointerGrab* grab = g_active_grab.load();
  if (!pQmsg || !grab) return 0;
  switch (pQmsg->msg) {
    case WM_MOUSEMOVE:
      // No application sees the move, and the killer pointer stays.
      grab->ShowPointer(hptrCurrent.load());
      return 1;
    case WM_BUTTON1DBLCLK: {
      const xcb_window_t window = grab->ClientWindowAt(pQmsg->ptl_x, pQmsg->ptl_y);
      const unsigned long own = hab ? hab->hwndClient : hWndClient.load();
      if (window != XCB_NONE && window != own && !grab->IsDesktopWindow(window)) {
        grab->CloseWindow(window, static_cast<xcb_timestamp_t>(pQmsg->time));
      }
      return 0;
    }
    case WM_BUTTON2DBLCLK:
    case WM_BUTTON3DBLCLK:
      hptrCurrent = hptrOld;
      grab->ShowPointer(hptrCurrent.load());
      grab->Release();
      PostStop();
      return 0;
    default:
      return 0;
  }
}
