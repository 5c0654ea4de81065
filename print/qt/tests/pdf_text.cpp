/*
 * Reads finished PDFs back for the tests by running pdftotext and pdfinfo and parsing what they
 * print. Run turns a failed program into an empty string, which the callers turn into no pages, -1
 * or 0 x 0. TypewriterCharWidth supplies the character width that PdfPages needs to keep columns
 * in place.
 */
#include "print/qt/tests/pdf_text.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QtGlobal>

namespace vyx::testing {
namespace {

QString Run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  // The wait also fails when the program could not be started. The limit is 120 seconds.
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  // Must be set before the application is constructed, as Qt chooses its platform there.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication keeps a reference to argc and the argv pointers, so they are static and
  // outlive this call.
  static int argc = 1;
  static char name[] = "vyx_print_pdf_tests";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives for the whole test run
}

std::vector<std::vector<std::string>> PdfPages(const std::string& pdf_path, double char_width) {
  QStringList args{QStringLiteral("-layout")};
  if (char_width > 0) args << QStringLiteral("-fixed") << QString::number(char_width);
  args << QString::fromStdString(pdf_path) << QStringLiteral("-");
  const QString text = Run(QStringLiteral("pdftotext"), args);
  std::vector<std::vector<std::string>> pages;
  QStringList page_texts = text.split(QLatin1Char('\f'));
  // pdftotext ends a page with a form feed, so the split leaves an empty piece at the end. Empty
  // output from a failed run also splits into one empty piece, and dropping it leaves no pages.
  if (!page_texts.isEmpty() && page_texts.back().trimmed().isEmpty()) page_texts.pop_back();
  for (const QString& page_text : page_texts) {
    std::vector<std::string> lines;
    for (QString line : page_text.split(QLatin1Char('\n'))) {
      while (line.endsWith(QLatin1Char(' '))) line.chop(1);
      lines.push_back(line.toStdString());
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    pages.push_back(std::move(lines));
  }
  if (char_width > 0) {
    // Finds the smallest indentation over the pages and removes it, so lines indented by 6, 6 and
    // 9 end up at 0, 0 and 3. Empty lines are left out of the search, as they would not have a
    // first character to find.
    std::size_t indent = std::string::npos;
    for (const auto& page : pages) {
      for (const std::string& line : page) {
        if (!line.empty()) indent = std::min(indent, line.find_first_not_of(' '));
      }
    }
    for (auto& page : pages) {
      for (std::string& line : page) line.erase(0, std::min(indent, line.size()));
    }
  }
  return pages;
}

double TypewriterCharWidth(int points) {
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  QPdfWriter writer(&sink);
  // At 72 dpi a device unit is one point, so the advance needs no conversion.
  writer.setResolution(72);
  QFont font(QStringLiteral("Courier"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(points);
  font.setHintingPreference(QFont::PreferNoHinting);
  return QFontMetricsF(font, &writer).horizontalAdvance(QLatin1Char('x'));
}

int PdfPageCount(const std::string& pdf_path) {
  const QString info = Run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf_path)});
  // pdfinfo prints a line such as "Pages: 3"; without it the result is -1.
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace vyx::testing

namespace vyx::testing {

std::pair<double, double> PdfPageSize(const std::string& pdf_path) {
  const QString info = Run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf_path)});
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
  return m.hasMatch() ? std::pair{m.captured(1).toDouble(), m.captured(2).toDouble()} : std::pair{0.0, 0.0};
}

}  // namespace vyx::testing
