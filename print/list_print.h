// Printing the output list (the list print thread, Print_Output_Lbox_Proc)
// and printing a file (PrintFile), both from the print settings the print
// dialog filled.
#pragma once

#include "print/print_request.h"
#include "print/print_settings.h"
#include "print/print_threads.h"
#include "records/tool_activity.h"
#include "results/output_list.h"

namespace vyx {

// The document name of a list print.
inline constexpr std::string_view kListPrintDocument = "VYX V7.5c Search results";
// What ends every list print.
inline constexpr std::string_view kEndOfPrint = "\n\n*** End of Print ***\r\n";

// A synchronous request from the settings: the print queue, the font (the
// face name with use_face_name 1, else the font attributes), one copy, the
// page title, the left margin, the tab width and the output file.
void FillPrintRequest(const PrintSettings& settings, PrintBackend& backend, PrintRequest& request);

// The list print: prints every line of the output list, each ended by
// CR LF, and then kEndOfPrint, in one job, on the calling thread. While it
// prints it is counted in tools.ulPrintThreadCount; tools.sTerminatePrintThread
// ends it early, and the job is still closed so that the lines printed so
// far come out. "Nothing to print!" for an empty list. Returns 0 when the
// job was closed normally, nonzero when nothing or not all was printed.
int Print_Output_Lbox_Proc(const PrintSettings& settings, PrintBackend& backend, const OutputList& output,
                           ToolActivity& tools);

// Starts Print_Output_Lbox_Proc on a thread of its own with a copy of the
// settings. 1 when it started; 0 after "Can't start thread
// Print_Output_Lbox_Proc. Returncode is %i".
int StartListPrint(PrintThreads& threads, const PrintSettings& settings, PrintBackend& backend,
                   const OutputList& output, ToolActivity& tools);

// Prints the file the settings' document name names (the file at its
// document_host_path when that is given), on a thread of its own (counted
// in tools.ulPrintThreadCount while it prints; the stop flag ends it early
// with the pages so far), then empties the document name and host path.
// 1 when the thread started; 0 after "Can't start thread RC = %i.".
int PrintFile(PrintSettings& settings, PrintBackend& backend, PrintThreads& threads, ToolActivity& tools);

}  // namespace vyx
