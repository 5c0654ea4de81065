/*
 * Converts a page layout to a line of text and back, so that paper, orientation and margins can
 * travel as a plain string. Encoding writes the three fields in points; decoding accepts them in
 * any order and checks that the margins leave room on the page. For an A4 page with the default
 * margins the text is "size=595,842;orientation=portrait;margins=36,36,36,36".
 */
#include "print/qt/job_properties.h"

#include <QLocale>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace vyx {
namespace {

constexpr double kDefaultMargin = 36;  // points

// One bad part, a value below 0 or above 100000, or a wrong number of parts refuses the whole
// list: "595" or "595,842,1" is no size.
std::optional<QList<double>> Numbers(const QString& text, int count) {
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() != count) return std::nullopt;
  QList<double> numbers;
  for (const QString& part : parts) {
    bool ok = false;
    const double value = part.toDouble(&ok);  // the C locale's notation
    if (!ok || value < 0 || value > 100000) return std::nullopt;
    numbers.push_back(value);
  }
  return numbers;
}

}  // namespace

std::string EncodeJobProperties(const QPageLayout& layout) {
  // The page size is the paper's upright size whatever the orientation, so landscape A4 is also
  // written as 595,842 and only the orientation field tells them apart.
  const QSizeF size = layout.pageSize().size(QPageSize::Point);
  const QMarginsF m = layout.margins(QPageLayout::Point);
  const QString text = QStringLiteral("size=%1,%2;orientation=%3;margins=%4,%5,%6,%7")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                              : QStringLiteral("portrait"))
                           .arg(m.left())
                           .arg(m.top())
                           .arg(m.right())
                           .arg(m.bottom());
  return text.toStdString();
}

std::optional<QPageLayout> DecodeJobProperties(std::string_view text) {
  std::optional<QList<double>> size, margins;
  std::optional<QPageLayout::Orientation> orientation;
  for (const QString& field : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(QLatin1Char(';'))) {
    const qsizetype eq = field.indexOf(QLatin1Char('='));
    // An empty field has no "=" either, so a text that ends in ";" is refused. Fields with an
    // unknown name are skipped.
    if (eq < 0) return std::nullopt;
    const QString name = field.left(eq);
    const QString value = field.mid(eq + 1);
    if (name == QLatin1String("size")) {
      size = Numbers(value, 2);
    } else if (name == QLatin1String("margins")) {
      margins = Numbers(value, 4);
    } else if (name == QLatin1String("orientation")) {
      if (value == QLatin1String("portrait")) orientation = QPageLayout::Portrait;
      if (value == QLatin1String("landscape")) orientation = QPageLayout::Landscape;
    }
  }
  // A field that was absent or could not be read is still empty here; there are no defaults for
  // single fields.
  if (!size || !margins || !orientation) return std::nullopt;
  // The fuzzy match lets a size that is slightly off a standard paper, through rounding for
  // instance, be taken as that paper.
  const QPageSize page(QSizeF((*size)[0], (*size)[1]), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
  if (!page.isValid()) return std::nullopt;
  const QMarginsF m((*margins)[0], (*margins)[1], (*margins)[2], (*margins)[3]);
  QPageLayout layout(page, *orientation, QMarginsF(), QPageLayout::Point);
  // The full rectangle follows the orientation, so landscape A4 is checked as 842 wide and 595
  // high. Margins that use up a whole side are refused: left 300 and right 295 on upright A4 make
  // 595, which leaves no width.
  const QRectF full = layout.fullRectPoints();
  if (m.left() + m.right() >= full.width() || m.top() + m.bottom() >= full.height()) return std::nullopt;
  layout.setMargins(m);
  return layout;
}

QPageLayout DefaultJobLayout(const QPageSize& printer_default) {
  QPageSize page = printer_default;
  // A default-constructed QPageSize is invalid, so callers that pass no paper get the locale's
  // choice.
  if (!page.isValid()) {
    page = QPageSize(QLocale::system().measurementSystem() == QLocale::MetricSystem ? QPageSize::A4
                                                                                    : QPageSize::Letter);
  }
  return QPageLayout(page, QPageLayout::Portrait,
                     QMarginsF(kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin), QPageLayout::Point);
}

}  // namespace vyx
