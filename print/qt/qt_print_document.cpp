/*
 * Draws print jobs with a QPainter whose coordinates are twips, either into a PDF or onto a system
 * printer. The open functions check the destination and return a document that is not yet started.
 * StartDoc then begins the painter and fixes the scale and page size that the later calls rely on,
 * and SelectFont has to succeed before CharWidth gives real widths. The shared drawing reaches its
 * target through device(), while the subclasses decide how a page is added and how a job is
 * finished or dropped. Failures come back as DeviceError values holding either a kPmErr code or a
 * return code.
 */
#include "print/qt/qt_print_document.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

#include "platform/dos_types.h"
#include "platform/host_path.h"
#include "platform/temp_file.h"
#include "print/print_errors.h"
#include "settings/font_flags.h"

namespace vyx {
namespace {

// A twip is a twentieth of a point, so 72 points make 1440.
constexpr double kTwipsPerInch = 1440;
constexpr APIRET kErrorWriteFault = 29;

// Text and CharWidth share this test, so a character left out of the drawing also measures 0.
bool Drawn(char32_t c) { return QChar::isPrint(c) && c != 0xAD; }

// Converts UTF-32 to UTF-16. A character above U+FFFF needs two units: U+1F600 becomes D83D DE00.
QString Text(std::u32string_view text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (const char32_t c : text) {
    if (!Drawn(c)) continue;  // zero width: leaving it out moves nothing behind it
    if (QChar::requiresSurrogates(c)) {
      out += QChar(QChar::highSurrogate(c));
      out += QChar(QChar::lowSurrogate(c));
    } else {
      out += QChar(static_cast<char16_t>(c));
    }
  }
  return out;
}

// The document on any paged device; subclasses own the device.
class PaintedDocument : public PrintDocument {
 public:
  // Sets the painter to twips and turns the page size from device units into twips. At 720 dpi the
  // scale is 720 / 1440 = 0.5, so a page 5950 units wide is 11900 twips wide.
  std::optional<DeviceError> StartDoc() override {
    if (!painter_.begin(&device())) return DeviceError{"", kPmErrInvEscapeData, 0};
    scale_ = device().logicalDpiX() / kTwipsPerInch;
    const double scale_y = device().logicalDpiY() / kTwipsPerInch;
    painter_.scale(scale_, scale_y);
    width_ = static_cast<int32_t>(device().width() / scale_);
    height_ = static_cast<int32_t>(device().height() / scale_y);
    return std::nullopt;
  }
  int32_t PageWidth() const override { return width_; }
  int32_t PageHeight() const override { return height_; }

  std::expected<PrintFontMetrics, DeviceError> SelectFont(const PrintFont& wanted) override {
    QFont font;
    // "Courier" stands for the system's typewriter font.
    if (QString::fromStdString(wanted.face_name).compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0) {
      font.setFamily(QStringLiteral("Courier"));
      font.setStyleHint(QFont::TypeWriter);
    } else {
      const QString family = QString::fromStdString(wanted.face_name);
      // QFont silently substitutes another family for an unknown one, so the name is looked up
      // first and the job can report the mismatch.
      if (!QFontDatabase::hasFamily(family)) {
        return std::unexpected(DeviceError{"Unable to match the typeface\n", kPmErrNameNotFound, 0});
      }
      font.setFamily(family);
    }
    font.setPointSize(wanted.points > 0 ? wanted.points : 12);
    font.setBold((wanted.selection & kFontSelBold) != 0);
    font.setItalic((wanted.selection & kFontSelItalic) != 0);
    font.setUnderline((wanted.selection & kFontSelUnderscore) != 0);
    font.setStrikeOut((wanted.selection & kFontSelStrikeout) != 0);
    // The engine places every character itself: no kerning, and the same
    // unhinted advances for measuring and drawing.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter_.setFont(font);
    metrics_.emplace(font, &device());
    return PrintFontMetrics{(metrics_->ascent() + metrics_->descent()) / scale_,
                            std::max(0.0, metrics_->leading()) / scale_, metrics_->averageCharWidth() / scale_};
  }

  // Gives 0 until SelectFont has succeeded, because metrics_ is empty before that.
  double CharWidth(char32_t c) override {
    if (!metrics_ || !Drawn(c)) return 0;
    return metrics_->horizontalAdvance(Text(std::u32string_view(&c, 1))) / scale_;
  }

  // y counts up from the bottom of the page, while the painter counts down from the top. On a page
  // 15840 twips high, y = 1440 puts the baseline at 14400. Without an active painter, before
  // StartDoc or after the job ended, it returns an error.
  std::optional<DeviceError> DrawText(double x, double y, std::u32string_view text) override {
    if (!painter_.isActive()) return DeviceError{"", kPmErrInvHps, 0};
    painter_.drawText(QPointF(x, height_ - y), Text(text));
    return std::nullopt;
  }

 protected:
  virtual QPagedPaintDevice& device() = 0;
  // Lives in the base class and so is destroyed after the subclass's device. A subclass must
  // therefore end it before its device goes, which is why both destructors see to that.
  QPainter painter_;

 private:
  double scale_ = 1;
  int32_t width_ = 0, height_ = 0;
  std::optional<QFontMetricsF> metrics_;
};

class PdfDocument final : public PaintedDocument {
 public:
  PdfDocument(TempFile temp, std::string target, const DocumentOpen& open, const QPageLayout& layout)
      : temp_(std::move(temp)), target_(std::move(target)) {
    // The descriptor stays the property of temp_; DontCloseHandle keeps closing file_ from closing
    // it as well.
    file_.open(temp_.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    writer_.emplace(&file_);
    // At 1440 dpi one device unit is one twip, so StartDoc computes a scale of 1 for a PDF.
    writer_->setResolution(static_cast<int>(kTwipsPerInch));
    writer_->setPageLayout(layout);
    writer_->setTitle(QString::fromStdString(open.document_name));
    writer_->setCreator(QStringLiteral("VYX V7.5c"));
  }
  ~PdfDocument() override { Discard(); }

  std::optional<DeviceError> NewFrame() override {
    if (!writer_->newPage()) return DeviceError{"", kPmErrInvEscapeData, 0};
    return std::nullopt;
  }
  // The order matters: ending the painter completes the PDF while the writer still exists, the
  // flush pushes buffered bytes out so that a late write error shows, and the commit comes last. A
  // failure before the commit leaves the target untouched.
  std::optional<DeviceError> EndDoc() override {
    const bool painted = painter_.end();
    writer_.reset();
    const bool written = file_.flush() && file_.error() == QFileDevice::NoError;
    file_.close();
    if (!painted || !written) {
      Discard();
      return DeviceError{"", 0, static_cast<int32_t>(kErrorWriteFault)};
    }
    if (const APIRET rc = temp_.CommitAs(target_, true); rc != NO_ERROR) {
      return DeviceError{"", 0, static_cast<int32_t>(rc)};
    }
    return std::nullopt;
  }
  void AbortDoc() override { Discard(); }

 private:
  QPagedPaintDevice& device() override { return *writer_; }
  // Drops the document; the temporary file goes with temp_.
  void Discard() {
    // The painter must end before the writer it draws on is destroyed. After EndDoc the painter is
    // already inactive and the writer gone, so the destructor's call finds little left to do.
    if (painter_.isActive()) painter_.end();
    writer_.reset();
    file_.close();
  }

  // Members are destroyed in reverse order: the writer before the file it writes to, and the file
  // before the temporary file that owns the descriptor.
  TempFile temp_;
  std::string target_;
  QFile file_;
  std::optional<QPdfWriter> writer_;
};

class PrinterDocument final : public PaintedDocument {
 public:
  PrinterDocument(const QPrinterInfo& info, const DocumentOpen& open, const QPageLayout& layout)
      : printer_(info, QPrinter::HighResolution) {
    printer_.setDocName(QString::fromStdString(open.document_name));
    printer_.setCreator(QStringLiteral("VYX V7.5c"));
    printer_.setCopyCount(open.copies > 0 ? open.copies : 1);
    printer_.setPageLayout(layout);
  }
  // A painter that is still active means that neither EndDoc nor AbortDoc has run, so the
  // unfinished job is cancelled.
  ~PrinterDocument() override {
    if (painter_.isActive()) AbortDoc();
  }

  std::optional<DeviceError> NewFrame() override {
    if (!printer_.newPage()) return DeviceError{"", kPmErrSpoolJobAborted, 0};
    return std::nullopt;
  }
  std::optional<DeviceError> EndDoc() override {
    if (!painter_.end() || printer_.printerState() == QPrinter::Error) {
      return DeviceError{"", kPmErrSpoolJobAborted, 0};
    }
    return std::nullopt;
  }
  void AbortDoc() override {
    // The abort comes first, since ending the painter would complete the job instead of cancelling
    // it.
    printer_.abort();
    if (painter_.isActive()) painter_.end();
  }
  bool valid() const { return printer_.isValid(); }

 private:
  QPagedPaintDevice& device() override { return printer_; }
  QPrinter printer_;
};

}  // namespace

std::expected<std::unique_ptr<PrintDocument>, DeviceError> OpenPdfDocument(const DocumentOpen& open,
                                                                          const QPageLayout& layout) {
  if (open.output_file.empty()) return std::unexpected(DeviceError{"", kPmErrInvLogicalAddress, 0});
  // A link is followed, so that the file it names is replaced and it stays a link.
  auto target = FollowLinks(open.output_file);
  if (!target) return std::unexpected(DeviceError{"", 0, static_cast<int32_t>(target.error())});
  // The temporary file is made in the target's own directory because a rename works only within
  // one file system.
  auto temp = CreateTempFile(HostDirName(*target), 0666);
  if (!temp) return std::unexpected(DeviceError{"", 0, static_cast<int32_t>(temp.error())});
  return std::make_unique<PdfDocument>(std::move(*temp), std::move(*target), open, layout);
}

std::expected<std::unique_ptr<PrintDocument>, DeviceError> OpenPrinterDocument(const DocumentOpen& open,
                                                                              const QPageLayout& layout) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(open.queue));
  // Qt returns a null info for a queue name it does not know.
  if (info.isNull()) return std::unexpected(DeviceError{"", 0, kNerrQNotFound});
  auto document = std::make_unique<PrinterDocument>(info, open, layout);
  if (!document->valid()) return std::unexpected(DeviceError{"", kPmErrInvDriverName, 0});
  return document;
}

}  // namespace vyx
