// What the print engine and the queue selection need from the host's
// printing system: the installed queues and printer devices, the default
// queue, the job properties of a queue's driver, and a document opened on
// a queue with a page to put characters on. The program's implementation
// sits over Qt PrintSupport (print/qt/); the tests bring their own.
//
// Coordinates are twips (1/1440 inch) with y counted up from the bottom of
// the page's printable area; y is the baseline of a character.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

// The queue that prints into a PDF file, always there beside the system's printers.
inline constexpr std::string_view kPdfQueueName = "PDF_FILE";
inline constexpr std::string_view kPdfQueueDescription = "print to PDF file";

// One printer queue as the spooler describes it.
struct PrintQueueInfo {
  std::string name;         // the queue's name, its key
  std::string comment;      // its description, the text the user sees
  std::string printers;     // the printers it serves, separated by ","
  std::string driver_name;  // "driver.device" (or just "driver")
  std::string processor;    // the queue processor
  std::string driver_data;  // the driver's job properties for the queue (opaque)
};

// One printer device.
struct PrintDeviceInfo {
  std::string printer_name;     // matched against a queue's first printer
  std::string logical_address;  // where the device is reached
  std::string driver_names;     // drivers it can use
};

// What a failing call of the printing system reports: the first line of
// the job's error text and the codes that explain it (0 = none).
struct DeviceError {
  std::string what;
  uint32_t window_error = 0;  // a window-system error code
  int32_t return_code = 0;    // a desktop return code
};

// The font of a document.
struct PrintFont {
  std::string face_name;
  int32_t points = 12;     // character size in whole points
  uint16_t selection = 0;  // kFontSel* flags (settings/font_flags.h)
};

// The metrics of the selected font, in twips.
struct PrintFontMetrics {
  double max_baseline_extent = 0;  // ascent plus descent
  double external_leading = 0;
  double average_char_width = 0;
};

// A document being put on a queue: its pages, its font and the characters
// drawn on them. Every call comes from the thread that opened it.
class PrintDocument {
 public:
  virtual ~PrintDocument() = default;

  // Starts the document (its first page).
  virtual std::optional<DeviceError> StartDoc() = 0;

  // Size of the page's printable area.
  virtual int32_t PageWidth() const = 0;
  virtual int32_t PageHeight() const = 0;

  // Makes font the font of the following characters.
  virtual std::expected<PrintFontMetrics, DeviceError> SelectFont(const PrintFont& font) = 0;

  // Advance width of a character of the selected font (0 for characters
  // that the device does not draw, such as control codes).
  virtual double CharWidth(char32_t c) = 0;

  // Draws text with the left end of its baseline at (x, y).
  virtual std::optional<DeviceError> DrawText(double x, double y, std::u32string_view text) = 0;

  // Ends the page and starts the next one.
  virtual std::optional<DeviceError> NewFrame() = 0;

  // Ends the document and hands it over (to the spooler, or into its file).
  virtual std::optional<DeviceError> EndDoc() = 0;

  // Drops the document: nothing of it comes out.
  virtual void AbortDoc() = 0;
};

// What opening a document needs.
struct DocumentOpen {
  std::string queue;          // the queue's name
  std::string driver;         // the driver, without the device part
  std::string device;         // the device part of the driver name ("" when none)
  std::string printer;        // the queue's first printer
  std::string driver_data;    // job properties
  std::string document_name;  // the job's comment and the document's title
  int32_t copies = 1;
  std::string output_file;    // host path, for a queue that writes a file
};

class PrintBackend {
 public:
  virtual ~PrintBackend() = default;

  // The installed queues and printer devices, in the spooler's order.
  virtual std::vector<PrintQueueInfo> Queues() = 0;
  virtual std::vector<PrintDeviceInfo> Devices() = 0;

  // The default queue as the system stores it: its name, possibly followed
  // by ";" and more; empty when none is defined.
  virtual std::string DefaultQueue() = 0;

  // The queue of this name, or nullopt when there is none.
  virtual std::optional<PrintQueueInfo> QueryQueue(std::string_view name) = 0;

  // The job properties the queue's driver holds now (what a document
  // opened on the queue is printed with).
  virtual std::expected<std::string, DeviceError> QueryJobProperties(const PrintQueueInfo& queue) = 0;

  // Opens a document on a queue.
  virtual std::expected<std::unique_ptr<PrintDocument>, DeviceError> OpenDocument(const DocumentOpen& open) = 0;
};

}  // namespace vyx
