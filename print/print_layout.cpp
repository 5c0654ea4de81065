// The layout loop of the print engine: every character of the input is
// measured and placed by the engine itself; the device only draws runs of
// characters where it is told to.
#include "print/print_job.h"

#include <algorithm>
#include <cmath>

#include "print/text_units.h"

namespace vyx {
namespace {

constexpr std::size_t kFileChunk = 8192;

// Draws the run held back, on a new page when one is due. Pages are
// started only when something is drawn on them, so that a form feed or a
// full last page at the end makes no empty page.
std::optional<DeviceError> EmitRun(PrintJob& job) {
  if (job.run.empty()) return std::nullopt;
  for (; job.frames_due > 0; --job.frames_due) {
    if (auto e = job.document->NewFrame()) {
      e->what = "DevEscape NEWFRAME failed:\n";
      return e;
    }
  }
  auto e = job.document->DrawText(job.run_x, job.run_y, job.run);
  job.run.clear();
  if (e) e->what = "CharString failed:\n";
  return e;
}

// Draws the output string at the drawing position: it joins the run held
// back when it continues that run on the same line, otherwise the held run
// goes to the device and the output string starts a new one. The drawing
// position moves on by the string's width.
std::optional<DeviceError> CollectOutput(PrintJob& job) {
  if (job.output.empty()) return std::nullopt;
  if (job.run.empty() || job.draw_y != job.run_y || job.draw_x != job.run_end) {
    if (auto e = EmitRun(job)) return e;
    job.run_x = job.run_end = job.draw_x;
    job.run_y = job.draw_y;
  }
  for (const char32_t c : job.output) job.run_end += CharWidth(job, c);
  job.run += job.output;
  job.draw_x = job.run_end;
  job.output.clear();
  return std::nullopt;
}

// Operation 111: keeps the bytes of the current and the next character in
// the buffer while the file has more, reading it in chunks of 8192 bytes
// and dropping what was laid out. false when the input is exhausted (or
// the stop flag ends the print early) or after a reported read failure.
bool FillFromFile(PrintRequest& r) {
  PrintJob& job = *r.job;
  if (r.stop && r.stop->load(std::memory_order_relaxed) != 0) job.file_at_end = true;
  while (!job.file_at_end && job.buffer.size() - job.read_pos < 2 * kMaxUnitLength) {
    job.buffer.erase(0, job.read_pos);
    job.base += job.read_pos;
    job.read_pos = 0;
    const std::size_t held = job.buffer.size();
    job.buffer.resize(held + kFileChunk);
    auto n = ReadFile(job.file, job.buffer.data() + held, kFileChunk);
    if (!n) {
      job.buffer.resize(held);
      const DeviceError codes{"", 0, static_cast<int32_t>(n.error())};
      FailJob(r, "DosRead failed:\n", &codes);
      return false;
    }
    job.buffer.resize(held + *n);
    if (*n == 0) job.file_at_end = true;
  }
  return job.read_pos < job.buffer.size();
}

}  // namespace

std::optional<DeviceError> FlushOutput(PrintJob& job) {
  if (auto e = CollectOutput(job)) return e;
  return EmitRun(job);
}

void LayOut(PrintRequest& r) {
  PrintJob& job = *r.job;
  const bool from_file = r.operation == kPrintFileOperation;
  const double lh = job.line_height;
  while (!job.error) {
    if (from_file && !FillFromFile(r)) return;

    // Draw what was collected; below the page, start the next one.
    if (auto e = CollectOutput(job)) return FailJob(r, e->what, &*e);
    if (job.y < 0) {
      if (auto e = EmitRun(job)) return FailJob(r, e->what, &*e);
      ++job.frames_due;
      job.x = job.left_margin;
      job.y = job.page_cy - lh;
    }
    job.draw_x = job.x;
    job.draw_y = job.y;
    if (job.pending) {
      job.pending = false;
      job.output += job.current;
      job.x += CharWidth(job, job.current);
    }

    if (job.read_pos >= job.buffer.size()) return;

    const TextUnit current = DecodeUnit(job.buffer, job.read_pos);
    const TextUnit next = DecodeUnit(job.buffer, job.read_pos + current.length);
    job.current = current.code;
    job.current_length = current.length;
    job.next = next.code;
    const std::size_t after_current = job.read_pos + current.length;

    // The header follows the line end (CR LF, or LF alone as text from
    // Linux ends its lines) of the last line of a page; the line feed then
    // takes y below the page, and the next round starts the new page with
    // the header on top.
    if (job.y - lh < 0) {
      if (job.current == '\r' && job.next == '\n') job.break_countdown = 1;
      if (job.current == '\n' && job.break_countdown < 0) job.break_countdown = 0;
      if (job.break_countdown == 0 && !PutPageHeader(r, after_current)) return;
    }
    if (job.break_countdown >= 0) --job.break_countdown;

    switch (job.current) {
      case 8:  // backspace
        job.x = std::max(job.left_margin, job.x - CharWidth(job, ' '));
        break;
      case 9:  // tab
        if (job.tab_step > 0) job.x = (std::floor(job.x / job.tab_step) + 1) * job.tab_step;
        break;
      case 10:  // line feed: the next line, from the left margin
        job.x = job.left_margin;
        job.y -= lh;
        break;
      case 12:  // form feed: the next round starts a new page, without a header
        job.y = -1;
        break;
      case 13:  // carriage return: back to the left margin of the same line
        job.x = job.left_margin;
        break;
      default: {
        const double w = CharWidth(job, job.current);
        if (w >= job.page_cx) {
          const std::string line = "Character " + UnitText(job.current) + " does not fit on the page\n";
          return FailJob(r, line);
        }
        // A line that wraps on the last line of a page gets the page
        // header behind the character that still fits.
        if (job.x + w + CharWidth(job, job.next) >= job.page_cx && job.y - lh < 0 && job.wrap_countdown < 0) {
          if (!PutPageHeader(r, after_current)) return;
          job.wrap_countdown = 1;
        }
        if (job.x + w < job.page_cx && job.wrap_countdown != 0) {
          job.output += job.current;
          job.x += w;
        } else {
          job.x = job.left_margin;
          job.y -= lh;
          job.pending = true;
        }
        if (job.wrap_countdown >= 0) --job.wrap_countdown;
        break;
      }
    }
    job.read_pos = after_current;
  }
}

}  // namespace vyx
