// The main window's two print commands: Print list (the whole output list,
// on a thread of its own) and Print file (the file of the selected result
// line). Both show the print dialog first. The print settings and the
// print threads live here for the main window's lifetime; going away, the
// running prints are told to finish and waited for.
#pragma once

#include <memory>
#include <string_view>

#include "print/print_backend.h"
#include "print/print_settings.h"
#include "print/print_threads.h"

namespace vyx {

class DialogContext;

class PrintCommands {
 public:
  // backend: the printing system; the system's printers and the PDF queue
  // (Qt PrintSupport) when none is given.
  explicit PrintCommands(DialogContext& m, std::unique_ptr<PrintBackend> backend = nullptr);
  ~PrintCommands();
  PrintCommands(const PrintCommands&) = delete;
  PrintCommands& operator=(const PrintCommands&) = delete;

  // Command 1053: document "VYX V7.5c search results", a time-stamped page
  // title, the print dialog, then the list print thread.
  void PrintList();

  // Command 1018 for a result line that names a file: the file as the
  // document, a time-stamped page title, the print dialog, then the print.
  // host_path: the exact host path the output list keeps beside the line
  // ("" when it keeps none: the line's DOS name is mapped).
  void PrintSelectedFile(std::string_view file_line, std::string_view host_path = {});

  PrintSettings& settings() { return settings_; }
  PrintThreads& threads() { return threads_; }
  PrintBackend& backend() { return *backend_; }

 private:
  DialogContext& m_;
  std::unique_ptr<PrintBackend> backend_;
  PrintSettings settings_;
  PrintThreads threads_;
};

}  // namespace vyx
