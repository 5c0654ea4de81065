// The record of one print job and the engine's steps that work on it
// (print_job.cpp: open, page header, close, failure; print_layout.cpp:
// the layout loop). Only the engine's own files include this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/files.h"
#include "print/print_backend.h"
#include "print/print_request.h"

namespace vyx {

struct PrintJob {
  std::unique_ptr<PrintDocument> document;  // the open document (device context and presentation space)
  PrintFontMetrics metrics;
  double line_height = 0;  // maximum baseline extent plus external leading
  double tab_step = 0;     // tab width times the average character width
  int32_t page_number = 0; // pages whose header was put in
  double left_margin = 0;  // left margin times the width of the blank
  std::optional<PrintQueueInfo> queue;
  double page_cx = 0, page_cy = 0;
  double x = 0, y = 0;     // where the next character goes; y is the baseline
  FileHandle file;         // the file of operation 111
  bool file_at_end = true; // the file has nothing more to read
  bool pending = false;    // the current character opens the next line

  // Widths of the characters below 256 (measured when the font is chosen)
  // and of the others as they come.
  std::array<double, 256> widths{};
  std::unordered_map<char32_t, double> more_widths;

  // Input still to be laid out: the text (333) or the file's chunks (111)
  // with the page headers put in where they belong.
  std::string buffer;
  std::size_t read_pos = 0;
  std::size_t base = 0;  // bytes laid out and dropped from the buffer's front (111)
  std::optional<std::size_t> header_pos;  // base + read_pos where the last page header was put in
  std::size_t header_length = 0;

  // Characters collected for drawing, drawn where the drawing position is.
  std::u32string output;
  double draw_x = 0, draw_y = 0;  // the drawing position
  // Consecutive strings on one line go to the device as one run.
  std::u32string run;
  double run_x = 0, run_y = 0, run_end = 0;
  int frames_due = 0;  // pages ended, the next one not yet started (nothing drawn on it yet)

  char32_t current = 0;  // the character being laid out
  std::size_t current_length = 0;  // its length in bytes
  char32_t next = 0;
  bool first_chunk = true;
  bool aborted = false;
  bool file_open = false;
  int wrap_countdown = -1;
  int break_countdown = -1;
  int result = 0;
  bool error = false;
};

// The engine's steps (the request's job must exist).
int OpenJob(PrintRequest& request);
void CloseJob(PrintRequest& request);
// Raises the page number and puts the page header into the buffer at
// `insert_at`. false after a reported failure.
bool PutPageHeader(PrintRequest& request, std::size_t insert_at);
// Lays out the buffer (and, for 111, the rest of the file).
void LayOut(PrintRequest& request);
// Reports a failure: first_line goes into the error text with the codes'
// descriptions, the job is aborted and closed and the text is shown.
void FailJob(PrintRequest& request, std::string_view first_line, const DeviceError* codes = nullptr);
// Width of a character.
double CharWidth(PrintJob& job, char32_t c);
// Draws the collected characters at the drawing position, and everything
// still held back for one run with them. The error's `what` names the
// failing step ("CharString failed:\n", "DevEscape NEWFRAME failed:\n").
std::optional<DeviceError> FlushOutput(PrintJob& job);

}  // namespace vyx
