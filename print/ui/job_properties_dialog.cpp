/*
 * Lets the user edit a queue's page layout in Qt's page setup dialog.
 */
#include "print/ui/job_properties_dialog.h"

#include <QPageSetupDialog>
#include <QPrinter>

#include "print/qt/qt_print_backend.h"
#include "settings/common_routines.h"

namespace vyx {

int RunJobPropertiesDialog(QWidget& owner, QtPrintBackend& backend, std::string_view queue) {
  std::unique_ptr<QPrinter> printer = backend.PrinterFor(queue);
  if (!printer) {
    ErrorBox("Wrong printer parameters.");
    return 0;
  }
  QPageSetupDialog dialog(printer.get(), &owner);
  dialog.setWindowTitle(QStringLiteral("VYX V7.5c Job properties"));
  if (dialog.exec() != QDialog::Accepted) return 0;
  // The printer object is local and is destroyed on return, so the accepted layout has to be
  // handed to the backend.
  backend.SetJobLayout(queue, printer->pageLayout());
  return 1;
}

}  // namespace vyx
