// The printing system over Qt PrintSupport: the system's printers are the
// queues (each with a device of its own name), and the queue "print to PDF
// file", always there, writes the document into a PDF file. Documents are
// drawn with QPainter; the engine measures every character itself with
// the font's metrics (QFontMetricsF) and tells where it goes.
//
// A QGuiApplication must exist. Documents may be opened and drawn on any
// thread (each by one thread).
#pragma once

#include <QPageLayout>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "print/print_backend.h"

class QPrinter;

namespace vyx {

class QtPrintBackend final : public PrintBackend {
 public:
  static constexpr std::string_view kPdfQueueName = vyx::kPdfQueueName;
  static constexpr std::string_view kPdfQueueDescription = vyx::kPdfQueueDescription;

  std::vector<PrintQueueInfo> Queues() override;
  std::vector<PrintDeviceInfo> Devices() override;
  // The system's default printer, or the PDF queue when there is none.
  std::string DefaultQueue() override;
  std::optional<PrintQueueInfo> QueryQueue(std::string_view name) override;
  std::expected<std::string, DeviceError> QueryJobProperties(const PrintQueueInfo& queue) override;
  std::expected<std::unique_ptr<PrintDocument>, DeviceError> OpenDocument(const DocumentOpen& open) override;

  // The job properties a queue prints with now, and new ones for it (from
  // the job properties dialog). Kept for the program's run.
  QPageLayout JobLayout(std::string_view queue);
  void SetJobLayout(std::string_view queue, const QPageLayout& layout);

  // A printer for the queue with its job properties, for a dialog that
  // edits them; nullptr when the queue does not exist.
  std::unique_ptr<QPrinter> PrinterFor(std::string_view queue);

 private:
  std::mutex mutex_;
  std::map<std::string, QPageLayout, std::less<>> layouts_;
};

}  // namespace vyx
