// The state of the tools that run beside a search and must be asked before
// the program ends: print threads still spooling, the desktop results folder
// being filled, the directory tools' output in the list. The tools that set
// these come with those tools; the main window reads them.
#pragma once

#include <atomic>
#include <cstdint>

namespace vyx {

struct ToolActivity {
  std::atomic<int32_t> ulPrintThreadCount{0};    // print threads running; hPrintThreadCountSem
  std::atomic<int16_t> sTerminatePrintThread{0}; // 1: print threads finish as fast as they can
  std::atomic<bool> folder_filling{false};       // the results folder is being filled
  std::atomic<bool> folder_stop{false};          // asks the folder filling to stop
  std::atomic<bool> folder_open{false};          // the results folder is open and must be finished
  std::atomic<int16_t> iNoEdit{0};               // 1: the list holds a directory tool's output
  std::atomic<int16_t> config_check_mode{0};     // 1: the CONFIG.SYS path check is the active mode
};

}  // namespace vyx
