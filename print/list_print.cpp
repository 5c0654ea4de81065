/*
 * Turns print settings into requests and carries them out through RunPrintRequest. A list print
 * uses one request for a whole job: it opens the job, sends the lines one at a time and closes it.
 * A file print instead hands a single request naming the file to a new thread. Both are counted in
 * ToolActivity while they print and can be ended by its stop flag.
 */
#include "print/list_print.h"

#include <string>
#include <vector>

#include "settings/common_routines.h"

namespace vyx {
namespace {

// Counts a print thread in ulPrintThreadCount for its lifetime.
class PrintThreadCount {
 public:
  explicit PrintThreadCount(ToolActivity& tools) : tools_(tools) { ++tools_.ulPrintThreadCount; }
  ~PrintThreadCount() { --tools_.ulPrintThreadCount; }
  // A copy would lower the count a second time for one increment.
  PrintThreadCount(const PrintThreadCount&) = delete;
  PrintThreadCount& operator=(const PrintThreadCount&) = delete;

 private:
  ToolActivity& tools_;
};

// Every line of the list followed by CR LF, then the end line. Lines are
// printed whole: a long line wraps on the page.
std::vector<std::string> ListTexts(const OutputList& output) {
  std::vector<std::string> texts;
  texts.reserve(output.ItemCount() + 1);
  output.ForEachLine(0, [&texts](std::string_view line) {
    std::string text;
    text.reserve(line.size() + 2);
    text.append(line).append("\r\n");
    texts.push_back(std::move(text));
  });
  texts.emplace_back(kEndOfPrint);
  return texts;
}

}  // namespace

void FillPrintRequest(const PrintSettings& settings, PrintBackend& backend, PrintRequest& request) {
  request.backend = &backend;
  request.queue_name = settings.print_queue;
  request.point_size = settings.point_size;
  // Only the chosen kind of font is filled in; use_font_attributes tells which one counts.
  if (settings.use_face_name == 1) {
    request.face_name = settings.face_name;
    request.font_selection = settings.font_selection;
    request.use_font_attributes = 0;
  } else {
    request.font_attributes = settings.font_attributes;
    request.use_font_attributes = 1;
  }
  request.copies = 1;
  request.spooler_parameters.clear();
  request.asynchronous = 0;
  request.page_title = settings.page_title;
  request.left_margin = settings.left_margin;
  request.tab_width = settings.tab_width;
  request.output_file = settings.output_file;
}

int Print_Output_Lbox_Proc(const PrintSettings& settings, PrintBackend& backend, const OutputList& output,
                           ToolActivity& tools) {
  PrintRequest request;
  FillPrintRequest(settings, backend, request);
  if (output.ItemCount() == 0) {
    ErrorBox("Nothing to print!");
    return 1;
  }
  request.document_name = kListPrintDocument;
  request.operation = kOpenJobOperation;
  if (RunPrintRequest(request) != 0 || request.state != 1) {
    ErrorBox(request.error_text);
    return 1;
  }
  // Counted only once the job is open, so an empty list or a failed open never shows in the count.
  // It lasts until the return, past the close and any message.
  PrintThreadCount counted(tools);

  ShowWaitPointer();
  // All lines are copied first, so the sending loop no longer reads the list.
  std::vector<std::string> texts = ListTexts(output);
  RestorePointer();

  int failed = 0;
  for (std::string& text : texts) {
    // Checked before each line. The break leaves failed at 0, which is what lets the close below
    // still run.
    if (tools.sTerminatePrintThread.load(std::memory_order_relaxed) != 0) break;
    request.text = std::move(text);
    request.operation = kPrintTextOperation;
    failed = RunPrintRequest(request);
    if (failed != 0) break;
  }
  if (failed == 0) {
    request.operation = kCloseJobOperation;
    failed = RunPrintRequest(request);
  }
  if (failed != 0) ErrorBox(request.error_text);
  return failed;
}

int StartListPrint(PrintThreads& threads, const PrintSettings& settings, PrintBackend& backend,
                   const OutputList& output, ToolActivity& tools) {
  // The settings are copied, but backend, output and tools are held by reference and must outlive
  // the thread.
  const int rc = threads.Start([settings, &backend, &output, &tools] {
    Print_Output_Lbox_Proc(settings, backend, output, tools);
  });
  if (rc != 0) {
    ErrorBoxFormat("Can't start thread Print_Output_Lbox_Proc. Returncode is %i", rc);
    return 0;
  }
  return 1;
}

int PrintFile(PrintSettings& settings, PrintBackend& backend, PrintThreads& threads, ToolActivity& tools) {
  // Shared with the thread, which goes on using the request after this function has returned.
  auto request = std::make_shared<PrintRequest>();
  FillPrintRequest(settings, backend, *request);
  request->asynchronous = 1;
  request->document_name = settings.document_name;
  request->host_path = settings.document_host_path;
  request->operation = kPrintFileOperation;
  request->stop = &tools.sTerminatePrintThread;
  // Emptied before the start, so they are gone even when the thread cannot be started.
  settings.document_name.clear();
  settings.document_host_path.clear();
  const int rc = threads.Start([request, &tools] {
    PrintThreadCount counted(tools);
    RunPrintRequest(*request);
  });
  if (rc != 0) {
    ErrorBoxFormat("Can't start thread RC = %i.", rc);
    return 0;
  }
  return 1;
}

}  // namespace vyx
