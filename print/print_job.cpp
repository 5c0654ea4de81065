// The print engine's operations: open, page header, close and the
// reporting of a failed job. The layout loop is in print_layout.cpp.
#include "print/print_job.h"

#include <cstdio>

#include "print/file_to_print.h"
#include "print/print_errors.h"
#include "print/print_target.h"
#include "settings/common_routines.h"

namespace vyx {
namespace {

// Without the stop character, find gives npos and the whole text is kept: "Q1;Q2" cut at ";" and
// plain "Q1" both give "Q1".
std::string CutAt(std::string_view text, char stop) { return std::string(text.substr(0, text.find(stop))); }

// The font of the request: its font attributes (16.16 point size) or its
// face name (whole points).
PrintFont RequestFont(const PrintRequest& r) {
  PrintFont font;
  if (r.use_font_attributes == 1) {
    font.face_name = r.font_attributes.face_name;
    font.selection = r.font_attributes.selection;
    // The shift drops the fraction: 688128 (10.5 points) becomes 10.
    font.points = r.point_size >> 16;
  } else {
    font.face_name = r.face_name;
    font.selection = static_cast<uint16_t>(r.font_selection);
    font.points = r.point_size;
  }
  // This also catches sizes below one point, such as the 12 that OpenJob stores for a missing
  // size: read as a 16.16 number it shifts down to 0.
  if (font.points <= 0) font.points = 12;
  return font;
}

// Drops the document without a message (a job that never opened fully).
void ReleaseDocument(PrintJob& job) {
  if (job.document) job.document->AbortDoc();
  job.document.reset();
}

// Clears only what belongs to a single operation. The document, the drawing position and the
// characters held back stay, so that the next text continues where the last one ended. -1 switches
// a countdown off.
void ResetForOperation(PrintRequest& r) {
  PrintJob& job = *r.job;
  r.error_text.clear();
  job.result = 0;
  job.aborted = false;
  job.queue.reset();
  job.wrap_countdown = -1;
  job.break_countdown = -1;
  job.error = false;
}

void PrintText(PrintRequest& r) {
  PrintJob& job = *r.job;
  job.buffer.assign(r.text);
  // Moves the bytes already laid out into base, so that base + read_pos keeps counting across
  // texts although the buffer is replaced.
  job.base += job.read_pos;
  job.read_pos = 0;
  job.header_pos.reset();
  if (job.first_chunk) {
    if (!PutPageHeader(r, 0)) return;
    job.x = job.left_margin;
    job.y = job.page_cy - job.line_height;
    job.first_chunk = false;
  }
  LayOut(r);
}

void PrintWholeFile(PrintRequest& r) {
  PrintJob& job = *r.job;
  if (OpenJob(r) != 0 || r.state != 1) return;
  if (!PutPageHeader(r, 0)) return;
  job.x = job.left_margin;
  job.y = job.page_cy - job.line_height;
  job.first_chunk = false;
  LayOut(r);
  // After a failure in LayOut, FailJob has already closed the job.
  if (!job.aborted) CloseJob(r);
}

}  // namespace

PrintRequest::PrintRequest() = default;
PrintRequest::~PrintRequest() = default;

// Characters below 256 come from the table OpenJob fills. Others are asked of the device once and
// remembered until the next OpenJob, which clears them because its font may differ.
double CharWidth(PrintJob& job, char32_t c) {
  if (c < job.widths.size()) return job.widths[c];
  const auto it = job.more_widths.find(c);
  if (it != job.more_widths.end()) return it->second;
  const double w = job.document ? job.document->CharWidth(c) : 0.0;
  job.more_widths.emplace(c, w);
  return w;
}

void FailJob(PrintRequest& r, std::string_view first_line, const DeviceError* codes) {
  PrintJob& job = *r.job;
  if (job.aborted) return;
  r.error_text += first_line;
  job.error = true;
  if (codes) r.error_text += ErrorExplanation(codes->window_error, codes->return_code);
  // Must be set before CloseJob, which then drops the document instead of flushing and ending it.
  job.aborted = true;
  // CloseJob sets the result to 1, so the code of the failing call is stored after it.
  CloseJob(r);
  ErrorBox(r.error_text);
  // A failed operation never reports success, also when no code explains it.
  job.result = codes && codes->return_code != 0 ? codes->return_code : 1;
}

// Resets the record, then acquires in turn the input file, the queue, the driver's job properties,
// the document and the font. A step that fails goes through FailJob, which releases what was
// acquired so far, and its nonzero result is returned.
int OpenJob(PrintRequest& r) {
  PrintJob& job = *r.job;
  job.buffer.clear();
  job.read_pos = 0;
  job.base = 0;
  job.header_pos.reset();
  job.header_length = 0;
  job.output.clear();
  job.run.clear();
  job.frames_due = 0;
  job.page_cx = job.page_cy = 0;
  job.pending = false;
  job.page_number = 0;
  job.first_chunk = true;
  job.file_open = r.operation == kPrintFileOperation;
  job.file_at_end = true;
  job.more_widths.clear();

  if (r.face_name.empty()) r.face_name = "Courier";
  if (r.point_size == 0) r.point_size = 12;
  if (r.copies == 0) r.copies = 1;

  if (r.operation == kPrintFileOperation) {
    auto opened = OpenFileToPrint(r.document_name, r.host_path);
    if (!opened) {
      const DeviceError codes{"", 0, static_cast<int32_t>(opened.error().code)};
      FailJob(r, opened.error().step == FileToPrintError::Step::FullName ? "DosQueryPathInfo failed:\n" : "DosOpen failed:\n",
              &codes);
      return job.result;
    }
    r.document_name = opened->full_name;
    job.file = std::move(opened->file);
    job.file_at_end = false;
  }

  if (!r.backend) {
    const DeviceError codes{"", 0, kNerrSpoolerNotRunning};
    FailJob(r, "SplQueryQueue Error\n", &codes);
    return job.result;
  }
  std::string queue_name = r.queue_name;
  if (queue_name.empty()) {
    queue_name = CutAt(r.backend->DefaultQueue(), ';');
    if (queue_name.empty()) {
      FailJob(r, "No default queue defined: please define one or use the -q option\n");
      return job.result;
    }
  }
  job.queue = r.backend->QueryQueue(queue_name);
  if (!job.queue) {
    const DeviceError codes{"", 0, kNerrQNotFound};
    FailJob(r, "SplQueryQueue Error\n", &codes);
    return job.result;
  }

  DocumentOpen open;
  open.queue = job.queue->name;
  open.printer = CutAt(job.queue->printers, ',');
  // Only the first dot separates: "DRV.Model 4.1" gives driver "DRV" and device "Model 4.1".
  // Without a dot the whole name is the driver and the device stays empty.
  const std::size_t dot = job.queue->driver_name.find('.');
  open.driver = job.queue->driver_name.substr(0, dot);
  open.device = dot == std::string::npos ? std::string() : job.queue->driver_name.substr(dot + 1);
  open.document_name = r.document_name;
  open.copies = r.copies;
  open.output_file = r.output_file;
  if (open.queue == kPdfQueueName) {
    // Checked before OpenDocument, so that a refused target ends the job before the backend is
    // given its path.
    if (const auto refused = RefusedPrintTarget(open.output_file, job.file_open ? &job.file : nullptr)) {
      const DeviceError codes{"", 0, static_cast<int32_t>(ERROR_ACCESS_DENIED)};
      FailJob(r, *refused, &codes);
      return job.result;
    }
  }

  auto properties = r.backend->QueryJobProperties(*job.queue);
  if (!properties) {
    FailJob(r, "DevPostDeviceModes failed", &properties.error());
    return job.result;
  }
  open.driver_data = std::move(*properties);

  auto document = r.backend->OpenDocument(open);
  if (!document) {
    FailJob(r, "DevOpenDC failed:\n", &document.error());
    return job.result;
  }
  job.document = std::move(*document);
  if (auto e = job.document->StartDoc()) {
    job.document.reset();  // nothing was started, so there is nothing to end
    FailJob(r, "DevEscape STARTDOC failed:\n", &*e);
    return job.result;
  }
  job.page_cx = job.document->PageWidth();
  job.page_cy = job.document->PageHeight();

  auto metrics = job.document->SelectFont(RequestFont(r));
  if (!metrics) {
    FailJob(r, metrics.error().what, &metrics.error());
    return job.result;
  }
  job.metrics = *metrics;
  job.tab_step = r.tab_width * job.metrics.average_char_width;
  job.line_height = job.metrics.max_baseline_extent + job.metrics.external_leading;
  // Needs the font selected above, since the widths belong to it. The margin then reads the
  // blank's width from this table: 5 blanks of 144 twips give 720 twips, half an inch.
  for (std::size_t c = 0; c < job.widths.size(); ++c) job.widths[c] = job.document->CharWidth(static_cast<char32_t>(c));
  job.left_margin = r.left_margin * job.widths[' '];
  if (job.page_cx < job.left_margin) {
    FailJob(r, "Left margin greater than text width.");
    return job.result;
  }
  // Set last, because RunPrintRequest takes state 1 as a job that can accept text and be closed.
  r.state = 1;
  return 0;
}

bool PutPageHeader(PrintRequest& r, std::size_t insert_at) {
  PrintJob& job = *r.job;
  ++job.page_number;
  if (r.page_title.empty()) return true;
  char number[16];
  std::snprintf(number, sizeof number, "%4i", static_cast<int>(job.page_number));
  std::string header = r.page_title + "  Page: " + number + "\r\n" + r.document_name;
  // Without a document name the header ends in a single blank and no line end, so the text
  // continues on that same line.
  header += r.document_name.empty() ? " " : "\r\n\r\n";

  const std::size_t position = job.base + job.read_pos;
  // Positions count input bytes including inserted headers. If no more than the last header's
  // length was laid out since it was put in, the header alone fills a page and would repeat
  // forever. With a header of 40 bytes put in at 1000, another one at 1040 fails and one at 1041
  // is accepted.
  if (job.header_pos && position <= *job.header_pos + job.header_length) {
    FailJob(r, "Title doesn't fit in page. ");
    return false;
  }
  job.header_pos = position;
  job.header_length = header.size();
  job.buffer.insert(insert_at, header);
  return true;
}

void CloseJob(PrintRequest& r) {
  PrintJob& job = *r.job;
  job.file = FileHandle();
  job.file_open = false;
  bool report = false;
  if (job.document) {
    if (!job.aborted) {
      // The last characters may still be held back for a run, so they must reach the device before
      // EndDoc.
      if (auto e = FlushOutput(job)) {
        job.aborted = true;
        r.error_text += e->what + ErrorExplanation(e->window_error, e->return_code);
        report = true;
      }
    }
    if (job.aborted) {
      job.document->AbortDoc();
    } else if (auto e = job.document->EndDoc()) {
      char line[64];
      std::snprintf(line, sizeof line, "DevEscape ENDDOC failed: %d\n", static_cast<int>(e->return_code));
      r.error_text += line + ErrorExplanation(e->window_error, e->return_code);
      job.aborted = true;
      report = true;
    }
    job.document.reset();
  }
  r.state = 2;
  job.queue.reset();
  job.result = job.aborted ? 1 : 0;
  // Only failures found while closing are shown here; FailJob shows its own text after this
  // returns.
  if (report) {
    job.error = true;
    ErrorBox(r.error_text);
  }
}

// The job record lives in the request from one call to the next, so open, any number of texts and
// close work on the same document. State 1 means open and 2 closed; text or close in another state
// returns 1 without a message.
int RunPrintRequest(PrintRequest& r) {
  if (!r.job) r.job = std::make_unique<PrintJob>();
  PrintJob& job = *r.job;
  ResetForOperation(r);
  switch (r.operation) {
    case kOpenJobOperation:
      if (r.state == 1) ReleaseDocument(job);  // a job opened again starts afresh
      OpenJob(r);
      break;
    case kPrintFileOperation:
      if (r.state == 1) ReleaseDocument(job);
      PrintWholeFile(r);
      break;
    case kPrintTextOperation:
      // A job that failed (and was closed) or never opened prints nothing more.
      if (r.state != 1) return job.result = 1;
      PrintText(r);
      break;
    case kCloseJobOperation:
      if (r.state != 1) return job.result = 1;
      CloseJob(r);
      break;
    default:
      return job.result = static_cast<int>(ERROR_INVALID_PARAMETER);
  }
  return job.result;
}

}  // namespace vyx
