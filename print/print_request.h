// The print engine: plain text laid out character by character onto the
// pages of a printer queue. The engine measures every character with the
// font's widths, wraps long lines, expands tabs, honours carriage return,
// line feed, backspace and form feed, starts new pages and puts a title
// line with the page number and the document name at the top of each page.
// A line feed starts the next line at the left margin, as text from Linux
// ends its lines with LF alone; a carriage return goes back to the margin
// of the same line, so CR LF ends a line just the same.
//
// One request record drives one job through four operations: open a job
// (222), print a text (333), close the job (444), or print a whole file in
// one go (111). A list is printed as 222, 333 once per line, 444; a file
// with 111 alone.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "print/print_backend.h"
#include "settings/profile_records.h"

namespace vyx {

inline constexpr int32_t kPrintFileOperation = 111;
inline constexpr int32_t kOpenJobOperation = 222;
inline constexpr int32_t kPrintTextOperation = 333;
inline constexpr int32_t kCloseJobOperation = 444;

struct PrintJob;

struct PrintRequest {
  PrintRequest();
  ~PrintRequest();
  PrintRequest(const PrintRequest&) = delete;
  PrintRequest& operator=(const PrintRequest&) = delete;

  int32_t font_selection = 0;       // selection flags of the face name's font
  std::string document_name;        // file to print (111, made a full name) or the document's title
  std::string face_name;            // typeface without font attributes; "Courier" when empty
  std::string queue_name;           // empty = the default queue
  std::string spooler_parameters;   // handed to the spooler unchanged
  std::string page_title;           // first line of every page; empty = no page header
  std::string text;                 // the text of operation 333
  std::string error_text;           // built when the job fails
  int32_t point_size = 0;           // whole points, or 16.16 fixed point with font attributes; 12 when 0
  int32_t copies = 0;               // 1 when 0
  int32_t operation = 0;            // 111, 222, 333 or 444
  int32_t left_margin = 0;          // in widths of the blank
  int32_t tab_width = 0;            // in average character widths; 0 = tabs are ignored
  int32_t use_font_attributes = 0;  // 1 = font_attributes below, 0 = face name, point size, selection
  int32_t asynchronous = 0;         // 1 = the request runs on a thread of its own (PrintFile starts it)
  int32_t state = 0;                // 1 after a successful open, 2 after the close
  FontAttrs font_attributes;
  std::unique_ptr<PrintJob> job;    // the job, made by the first operation

  // Beside the spooler's fields: the printing system, the file a queue
  // that prints into a file writes (host path), the exact host path of the
  // file to print, and a stop flag that makes a file print end early (the
  // pages so far still come out).
  PrintBackend* backend = nullptr;
  std::string output_file;
  std::string host_path;  // 111: the file itself, when known ("" = map the document name)
  const std::atomic<int16_t>* stop = nullptr;
};

// Performs the request's operation on the calling thread (a request that
// is to run on a thread of its own is started there by its caller, see
// PrintFile in list_print.h). Returns 0 on
// success, nonzero when the job failed (its message was shown with
// ErrorBox and is in error_text; the job is aborted and closed). All
// operations of one job must come from the thread that opened it.
int RunPrintRequest(PrintRequest& request);

}  // namespace vyx
