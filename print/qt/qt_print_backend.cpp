/*
 * Presents Qt's printers and one PDF queue as the queues and devices of the print engine. Each
 * queue's page layout is looked up in layouts_, or made from defaults, and goes out as text in the
 * queue's driver data; OpenDocument decodes that text again and hands the job to the PDF or the
 * printer document. The mutex guards layouts_, the one state the methods share.
 */
#include "print/qt/qt_print_backend.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "print/print_errors.h"
#include "print/qt/job_properties.h"
#include "print/qt/qt_print_document.h"

namespace vyx {
namespace {

std::string Std(const QString& text) { return text.toStdString(); }

}  // namespace

// A default layout is not stored, so a queue without an entry follows its printer's current
// default paper on each call. The lock ends before the printer is queried, so a slow look-up does
// not hold up other threads.
QPageLayout QtPrintBackend::JobLayout(std::string_view queue) {
  {
    std::lock_guard lock(mutex_);
    if (const auto it = layouts_.find(queue); it != layouts_.end()) return it->second;
  }
  if (queue == kPdfQueueName) return DefaultJobLayout();
  return DefaultJobLayout(QPrinterInfo::printerInfo(QString::fromStdString(std::string(queue))).defaultPageSize());
}

void QtPrintBackend::SetJobLayout(std::string_view queue, const QPageLayout& layout) {
  std::lock_guard lock(mutex_);
  layouts_.insert_or_assign(std::string(queue), layout);
}

std::vector<PrintQueueInfo> QtPrintBackend::Queues() {
  std::vector<PrintQueueInfo> queues;
  for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters()) {
    const std::string name = Std(printer.printerName());
    // A system printer with the PDF queue's name is left out, as queues are found by name and two
    // equal ones could not be told apart.
    if (name == kPdfQueueName) continue;
    PrintQueueInfo q;
    q.name = name;
    q.comment = printer.description().isEmpty() ? name : Std(printer.description());
    q.printers = name;
    // The part before the dot is what Devices and SelectQueue cut out as the driver; a printer
    // without a model has no dot and keeps "CUPS" whole.
    q.driver_name = printer.makeAndModel().isEmpty() ? "CUPS" : "CUPS." + Std(printer.makeAndModel());
    q.processor = "CUPS";
    q.driver_data = EncodeJobProperties(JobLayout(name));
    queues.push_back(std::move(q));
  }
  PrintQueueInfo pdf;
  pdf.name = kPdfQueueName;
  pdf.comment = kPdfQueueDescription;
  pdf.printers = kPdfQueueName;
  pdf.driver_name = "PDF";
  pdf.driver_data = EncodeJobProperties(JobLayout(kPdfQueueName));
  // The PDF queue is added whatever printers exist, so the list is never empty.
  queues.push_back(std::move(pdf));
  return queues;
}

std::vector<PrintDeviceInfo> QtPrintBackend::Devices() {
  std::vector<PrintDeviceInfo> devices;
  for (const PrintQueueInfo& q : Queues()) {
    // Without a dot find gives npos and substr keeps the whole name, as for "PDF".
    const std::size_t dot = q.driver_name.find('.');
    devices.push_back({q.name, q.name == kPdfQueueName ? "FILE" : q.name, q.driver_name.substr(0, dot)});
  }
  return devices;
}

std::string QtPrintBackend::DefaultQueue() {
  const QString name = QPrinterInfo::defaultPrinterName();
  return name.isEmpty() ? std::string(kPdfQueueName) : Std(name);
}

std::optional<PrintQueueInfo> QtPrintBackend::QueryQueue(std::string_view name) {
  for (PrintQueueInfo& q : Queues()) {
    // The list is a temporary made for this call, so the match can be moved out of it.
    if (q.name == name) return std::move(q);
  }
  return std::nullopt;
}

// Only the queue's name is used: the answer is the layout in force now, not the driver data the
// caller's record holds. Decoding the text first ensures that OpenDocument will be able to read
// it.
std::expected<std::string, DeviceError> QtPrintBackend::QueryJobProperties(const PrintQueueInfo& queue) {
  const std::string properties = EncodeJobProperties(JobLayout(queue.name));
  if (!DecodeJobProperties(properties)) return std::unexpected(DeviceError{"", 0, 87});
  return properties;
}

std::unique_ptr<QPrinter> QtPrintBackend::PrinterFor(std::string_view queue) {
  std::unique_ptr<QPrinter> printer;
  if (queue == kPdfQueueName) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
  } else {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(std::string(queue)));
    // Qt gives a null info for a printer it does not know, and the caller gets nullptr instead of
    // a printer object for another device.
    if (info.isNull()) return nullptr;
    printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  }
  printer->setPageLayout(JobLayout(queue));
  return printer;
}

std::expected<std::unique_ptr<PrintDocument>, DeviceError> QtPrintBackend::OpenDocument(const DocumentOpen& open) {
  // The layout comes from the request's driver data, not from layouts_, so a SetJobLayout made
  // after that data was fetched does not change this job.
  const std::optional<QPageLayout> layout = DecodeJobProperties(open.driver_data);
  if (!layout) return std::unexpected(DeviceError{"", kPmErrInvDcData, 87});
  if (open.queue == kPdfQueueName) return OpenPdfDocument(open, *layout);
  return OpenPrinterDocument(open, *layout);
}

}  // namespace vyx
