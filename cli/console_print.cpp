/*
 * Turns a print request of the console into a job for the printing backend and its result into an
 * exit status. Both entry points load the backend first and return 1 without it, before any
 * settings are built. The settings then come from the profile, with the PDF queue and the output
 * path put over them.
 */
#include "cli/console_print.h"

#include <filesystem>
#include <memory>

#include "print/list_print.h"
#include "print/print_module.h"
#include "print/print_profile.h"
#include "settings/common_routines.h"
#include "settings/national_dates.h"

namespace vyx {
namespace {

// The settings of the profile for the PDF queue; a page title that is not
// stored is the time-stamped one the window's commands make.
PrintSettings SettingsFor(const Profile& profile, std::string_view pdf, std::string_view title_prefix) {
  PrintSettings settings;
  LoadPrintLayout(profile, settings);
  LoadPrinterFont(profile, settings);
  // Has to follow LoadPrintLayout, which may fill in a stored title; a stamp made earlier could
  // not tell whether one exists.
  if (settings.page_title.empty()) settings.page_title = MakeTimeStamp(title_prefix).line;
  settings.print_queue = kPdfQueueName;
  std::error_code ec;
  // The overload with an error code reports failure without throwing, and the path is then used as
  // it was typed.
  const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(std::string(pdf)), ec);
  settings.output_file = ec ? std::string(pdf) : absolute.string();
  return settings;
}

std::unique_ptr<PrintBackend> Backend() {
  auto backend = LoadPrintModule();
  if (!backend) {
    ErrorBox(backend.error());
    return nullptr;
  }
  return std::move(*backend);
}

}  // namespace

int ConsolePrintList(const Profile& profile, const OutputList& output, std::string_view pdf) {
  const std::unique_ptr<PrintBackend> backend = Backend();
  if (!backend) return 1;
  ToolActivity tools;
  const PrintSettings settings = SettingsFor(profile, pdf, "VYX V7.5c Output Print ");
  return Print_Output_Lbox_Proc(settings, *backend, output, tools) == 0 ? 0 : 1;
}

int ConsolePrintFile(const Profile& profile, std::string_view dos_path, std::string_view pdf) {
  const std::unique_ptr<PrintBackend> backend = Backend();
  if (!backend) return 1;
  const PrintSettings settings = SettingsFor(profile, pdf, "VYX V7.5c Output Print");
  PrintRequest request;
  FillPrintRequest(settings, *backend, request);
  // Set after the general fill, so that the job runs with this name and operation whatever the
  // fill left there.
  request.document_name = std::string(dos_path);
  request.operation = kPrintFileOperation;
  return RunPrintRequest(request) == 0 ? 0 : 1;
}

}  // namespace vyx
