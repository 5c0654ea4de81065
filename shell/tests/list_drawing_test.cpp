// The output list's drawing: the colours of every kind of line, selected and
// not, the hidden column fields of found lines with the found text picked
// out, the file icon's square, the list font kept in the profile, and the
// view over a large list.
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <string>

#include "records/stop_requests.h"
#include "results/output_list.h"
#include "settings/profile_file.h"
#include "settings/profile_settings.h"
#include "shell/list_font.h"
#include "shell/output_line_painter.h"
#include "shell/output_list_model.h"
#include "shell/output_list_view.h"
#include "uikit/file_icons.h"
#include "uikit/font_attrs.h"

namespace vyx::testing {
namespace {

using namespace list_colours;

// The advance of one character of a fixed-width font, fractions included.
double CharWidth(const QFont& font) {
  return QFontMetricsF(font).horizontalAdvance(QString(100, QLatin1Char('m'))) / 100.0;
}

// The drawing tests use a font they load themselves (from fonts-dejavu-core,
// which the setup installs), never whatever the machine's fixed font is.
constexpr const char* kTestFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

QFont TestFont() {
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kTestFontFile));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
  }();
  if (family.isEmpty()) qFatal("cannot load the test font %s (package fonts-dejavu-core)", kTestFontFile);
  QFont font(family);
  font.setPixelSize(14);
  return font;
}

// Measured, not as the font declares itself: all characters equally wide.
bool SameAdvances(const QFont& font) {
  const QFontMetricsF metrics(font);
  return metrics.horizontalAdvance(QStringLiteral("iiiiiiiiii")) == metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMM")) &&
         metrics.horizontalAdvance(QStringLiteral("..........")) == metrics.horizontalAdvance(QStringLiteral("WWWWWWWWWW"));
}

// One line painted into an image of its own.
QImage PaintLine(OutputLinePainter& painter, const std::string& line, bool selected, const QPixmap* icon = nullptr) {
  QImage image(600, painter.RowHeight(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter p(&image);
  painter.Paint(p, image.rect(), line, selected, icon);
  return image;
}

// Columns [from, to) of image that hold a pixel of exactly colour.
int CountColour(const QImage& image, const QColor& colour, int from = 0, int to = -1) {
  if (to < 0) to = image.width();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = from; x < to; ++x) {
      if (image.pixelColor(x, y) == colour) ++count;
    }
  }
  return count;
}

// Leftmost and rightmost column that differ from the background colour.
std::pair<int, int> InkColumns(const QImage& image, const QColor& back, int from = 0) {
  int left = -1;
  int right = -1;
  for (int x = from; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixelColor(x, y) != back) {
        if (left < 0) left = x;
        right = x;
        break;
      }
    }
  }
  return {left, right};
}

}  // namespace

class ListDrawingTest final : public QObject {
  Q_OBJECT

 private slots:
  void linesTakeTheColoursOfTheirKind_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("back");
    QTest::newRow("file") << QByteArray("C:\\docs\\a.txt") << false << kDarkBlue << kPaleGrey;
    QTest::newRow("file selected") << QByteArray("C:\\docs\\a.txt") << true << kGreen << kBlack;
    QTest::newRow("found") << QByteArray("=>  0  0 text") << false << kDarkPink << kPaleGrey;
    QTest::newRow("found selected") << QByteArray("=>  0  0 text") << true << kRed << kBlack;
    QTest::newRow("replaced") << QByteArray("<=  0  0 text") << false << kBrown << kPaleGrey;
    QTest::newRow("context") << QByteArray("+   0  0 text") << false << kDarkCyan << kPaleGrey;
    QTest::newRow("context selected") << QByteArray("+   0  0 text") << true << kRed << kBlack;
    QTest::newRow("removed") << QByteArray("-   0  0 text") << false << kDarkCyan << kPaleGrey;
    QTest::newRow("warning") << QByteArray("?? warning") << false << kRed << kPaleGrey;
    QTest::newRow("warning selected") << QByteArray("?? warning") << true << kRed << kBlack;
    QTest::newRow("note") << QByteArray("!! note") << false << kDarkGreen << kPaleGrey;
    QTest::newRow("note selected") << QByteArray("!! note") << true << kRed << kBlack;
    QTest::newRow("other") << QByteArray("Line:    1  at Offset") << false << kBlack << kPaleGrey;
    QTest::newRow("other selected") << QByteArray("Line:    1  at Offset") << true << kRed << kBlack;
  }
  void linesTakeTheColoursOfTheirKind() {
    QFETCH(QByteArray, line);
    QFETCH(bool, selected);
    QFETCH(QColor, text);
    QFETCH(QColor, back);
    OutputLinePainter painter(TestFont());
    const QImage image = PaintLine(painter, line.toStdString(), selected);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() / 2), back);  // the whole row erased
    QCOMPARE(image.pixelColor(0, 0), back);
    QVERIFY2(CountColour(image, text) > 10, "the text is drawn in its colour");
    QCOMPARE(CountColour(image, Qt::magenta), 0);
  }

  // "=>" fields 5 and 9: offsets 5 to 8 of the shown line (the prefix
  // counts) in the found text's colour, the digit fields not shown; three-
  // digit fields work the same.
  void foundTextIsPickedOutAndFieldsHidden_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("shown_chars");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("found");
    QTest::newRow("found") << QByteArray("=>  5  9 abcdefgh") << false << 11 << 5 << 9 << kDarkPink << kWhite;
    QTest::newRow("replaced") << QByteArray("<=  3  6 xyzwvutsr") << false << 12 << 3 << 6 << kBrown << kYellow;
    const std::string long_text = std::string(100, 'a') + "NEEDLE" + std::string(10, 'b');
    QTest::newRow("three digits") << QByteArray::fromStdString("=>103109 " + long_text) << false
                                  << int(3 + long_text.size()) << 103 << 109 << kDarkPink << kWhite;
  }
  void foundTextIsPickedOutAndFieldsHidden() {
    QFETCH(QByteArray, line);
    QFETCH(bool, selected);
    QFETCH(int, shown_chars);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QColor, text);
    QFETCH(QColor, found);
    OutputLinePainter painter(TestFont());
    const double cw = CharWidth(painter.font());
    const auto col = [cw](int chars) { return static_cast<int>(chars * cw); };
    QImage image(col(shown_chars + 12), painter.RowHeight(), QImage::Format_RGB32);
    QPainter p(&image);
    painter.Paint(p, image.rect(), line.toStdString(), selected, nullptr);
    p.end();
    const auto [left, right] = InkColumns(image, kPaleGrey);
    QVERIFY(left >= 0);
    QVERIFY2(right < col(shown_chars) + 1, "the digit fields take no room");
    QVERIFY2(right >= col(shown_chars - 1), "the whole text is drawn");
    QVERIFY(CountColour(image, found, col(start), col(end)) > 5);
    QCOMPARE(CountColour(image, text, col(start) + 1, col(end) - 1), 0);
    QCOMPARE(CountColour(image, found, 0, col(start)), 0);
    QCOMPARE(CountColour(image, found, col(end) + 1, image.width()), 0);
    QVERIFY(CountColour(image, text, 0, col(start)) > 5);
  }

  // Selected, a "- " line shows its digit fields; a found line does not.
  void selectedRemovedLineShowsItsFields() {
    OutputLinePainter painter(TestFont());
    const double cw = CharWidth(painter.font());
    const QImage removed = PaintLine(painter, "- 123456 abc", true);
    const QImage found = PaintLine(painter, "=>123456 abc", true);
    QCOMPARE(int(InkColumns(removed, kBlack).second / cw), 11);  // 12 characters
    QCOMPARE(int(InkColumns(found, kBlack).second / cw), 5);     // "=> abc": 6 characters
  }

  // Icons on: a file line's icon fills a square at the left edge and its
  // text starts 1.5 row heights in; icons off (or no icon): at the left edge.
  void fileIconSquareAndTextStart() {
    OutputLinePainter painter(TestFont());
    const int h = painter.RowHeight();
    QPixmap icon(8, 8);
    icon.fill(QColor(10, 200, 30));
    const QImage with = PaintLine(painter, "C:\\a.txt", false, &icon);
    const QImage without = PaintLine(painter, "C:\\a.txt", false, nullptr);
    const int side = OutputLinePainter::IconSide(h);
    QVERIFY(CountColour(with, QColor(10, 200, 30), 0, side) > (side - 4) * (side - 4) / 2);
    QCOMPARE(CountColour(with, QColor(10, 200, 30), side, with.width()), 0);
    QVERIFY(InkColumns(with, kPaleGrey, side + 1).first >= OutputLinePainter::IconTextStart(h));
    QVERIFY(InkColumns(without, kPaleGrey).first < h / 2);
    QCOMPARE(CountColour(without, QColor(10, 200, 30)), 0);
    // Selected, the square is framed in black.
    const QImage selected = PaintLine(painter, "C:\\a.txt", true, &icon);
    QCOMPARE(selected.pixelColor(0, (h - side) / 2 + side / 2), kBlack);
    QVERIFY(CountColour(selected, QColor(10, 200, 30), 0, side) > 0);
  }

  // File icons come from the theme by the name's MIME type; a directory
  // gets the directory type; every icon is usable.
  void fileIconsByType() {
    FileIcons& icons = FileIcons::Shared();
    QCOMPARE(icons.MimeName("/nowhere/notes.txt"), QStringLiteral("text/plain"));
    QCOMPARE(icons.MimeName("/nowhere/page.html"), QStringLiteral("text/html"));
    QCOMPARE(icons.MimeName(QDir::tempPath().toStdString()), QStringLiteral("inode/directory"));
    QVERIFY(!icons.Icon("/nowhere/notes.txt").isNull());
    QVERIFY(!icons.Icon("/nowhere/no-extension").isNull());
    const QPixmap& pixmap = icons.Pixmap("/nowhere/notes.txt", 16);
    QCOMPARE(pixmap.size(), QSize(16, 16));
    QCOMPARE(&icons.Pixmap("/elsewhere/other.txt", 16), &pixmap);  // one picture per type
  }

  void listFontIsKeptInTheProfile() {
    QTemporaryDir dir;
    Profile profile(dir.filePath(QStringLiteral("VYX.INI")).toStdString());
    QVERIFY(!LoadListboxFont(profile));
    const QFont first = LoadListFont(profile);
    QVERIFY2(SameAdvances(first), qPrintable(QFontInfo(first).family()));
    const std::optional<FontAttrs> stored = LoadListboxFont(profile);
    QVERIFY(stored);
    QCOMPARE(QString::fromStdString(stored->face_name), QFontInfo(first).family());
    QCOMPARE(LoadListFont(profile).family(), QFontInfo(first).family());
  }

  void fontRecordRoundTrip_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("dpi");
    for (double points : {8.0, 9.0, 10.0, 11.0, 12.0, 14.0, 18.0, 24.0}) {
      QTest::addRow("%g pt", points) << points << false << false << 96;
    }
    QTest::newRow("bold italic at 120 dpi") << 10.0 << true << true << 120;
  }
  void fontRecordRoundTrip() {
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, dpi);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    const QFont back = FontWithSize(AttrsWithSize(font, dpi), dpi);
    QCOMPARE(back.pointSizeF(), points);
    QCOMPARE(back.bold(), bold);
    QCOMPARE(back.italic(), italic);
    QCOMPARE(back.family(), QFontInfo(font).family());
  }

  // The view draws its rows with the painter: one row height from the
  // list font, the selected row on black; a million lines are shown and
  // the last one drawn.
  void viewDrawsRowsFromTheStore() {
    StopRequests stops;
    OutputList list(stops);
    list.AppendOutputLine("report");
    list.AppendFileLine("C:\\a.txt", "/x/a.txt");
    for (int i = 0; i < 1'000'000; ++i) list.AppendOutputLine("=>  3  5 line " + std::to_string(i));
    OutputListView view(list);
    view.SetListFont(TestFont());
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.RefreshNow();
    QCOMPARE(view.ItemCount(), 1'000'002);
    QCOMPARE(view.sizeHintForRow(0), view.linePainter().RowHeight());
    view.SelectRow(1);
    QImage shot = view.viewport()->grab().toImage();
    const int h = view.linePainter().RowHeight();
    QCOMPARE(shot.pixelColor(shot.width() - 2, h + h / 2), kBlack);          // the selected file line
    QCOMPARE(shot.pixelColor(shot.width() - 2, 2 * h + h / 2), kPaleGrey);  // the next one
    QVERIFY(CountColour(shot, kGreen) > 0);

    view.scrollToBottom();
    shot = view.viewport()->grab().toImage();
    QVERIFY(CountColour(shot, kDarkPink) > 0);
    QVERIFY(CountColour(shot, kWhite) > 0);

    // Another font: the rows follow.
    QFont big = TestFont();
    big.setPixelSize(24);
    view.SetListFont(big);
    QTRY_COMPARE(view.sizeHintForRow(0), QFontMetrics(big).height() + 2);
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::ListDrawingTest)
#include "list_drawing_test.moc"
