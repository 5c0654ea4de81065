#include "print/ui/print_commands.h"

#include "print/list_print.h"
#include "print/print_profile.h"
#include "print/qt/qt_print_backend.h"
#include "print/ui/print_dialog.h"
#include "settings/national_dates.h"
#include "uikit/dialog_context.h"

namespace vyx {

PrintCommands::PrintCommands(DialogContext& m, std::unique_ptr<PrintBackend> backend)
    : m_(m),
      backend_(backend ? std::move(backend) : std::make_unique<QtPrintBackend>()),
      threads_(m.tools.sTerminatePrintThread) {
  LoadPrintLayout(m_.profile, settings_);
}

PrintCommands::~PrintCommands() {
  // The threads print from the output list and count in the tools' flags:
  // they end before those go.
  m_.tools.sTerminatePrintThread = 1;
  threads_.WaitAll();
}

void PrintCommands::PrintList() {
  settings_.document_name = "VYX V7.5c search results";
  settings_.page_title = MakeTimeStamp("VYX V7.5c Output Print ").line;
  if (RunPrintDialog(m_, m_.MainWindow(), *backend_, settings_) != 1) return;
  // A stop asked for before (an exit that was refused while printing)
  // must not end this print before it starts.
  m_.tools.sTerminatePrintThread = 0;
  StartListPrint(threads_, settings_, *backend_, m_.session.output, m_.tools);
}

void PrintCommands::PrintSelectedFile(std::string_view file_line, std::string_view host_path) {
  settings_.document_name = std::string(file_line);
  settings_.document_host_path = std::string(host_path);
  settings_.page_title = MakeTimeStamp("VYX V7.5c Output Print").line;
  if (RunPrintDialog(m_, m_.MainWindow(), *backend_, settings_) != 1) {
    settings_.document_name.clear();
    settings_.document_host_path.clear();
    return;
  }
  m_.tools.sTerminatePrintThread = 0;
  PrintFile(settings_, *backend_, threads_, m_.tools);
}

}  // namespace vyx
