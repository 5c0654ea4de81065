// The window's building blocks on their own: byte texts in widgets, the hex
// conversions, dialog placement, the help library and the output list model.
#include <QSignalSpy>
#include <QTest>

#include "records/stop_requests.h"
#include "results/output_list.h"
#include "shell/help_library.h"
#include "shell/output_list_model.h"
#include "text/string_codec.h"
#include "uikit/display_text.h"
#include "uikit/place_dialog.h"

namespace vyx::testing {

// Calls the conversion, placement and parsing functions directly and drives the list model without
// opening a window. The conversions and placements are table-driven: Qt Test calls a _data slot
// first, then runs the slot of the same name once per row, fetching columns by name, so the names
// must match in both. The two model tests instead change an OutputList, call Refresh on the model
// and check what its signals reported.
class PartsTest final : public QObject {
  Q_OBJECT

 private slots:
  // Valid UTF-8 is shown decoded. In the rows that are not valid, the whole text falls back to one
  // Latin-1 character per byte, so a followed by C3 shows as two characters.
  void fieldTextKeepsEveryByte_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("display");
    QTest::newRow("ASCII") << QByteArray("C:\\a.txt") << QStringLiteral("C:\\a.txt");
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9") << QString::fromUtf8("caf\xc3\xa9");
    QTest::newRow("character above U+FFFF") << QByteArray("\xf0\x9f\x98\x80") << QString::fromUtf8("\xf0\x9f\x98\x80");
    QTest::newRow("a Latin-1 byte") << QByteArray("caf\xe9") << QString::fromLatin1("caf\xe9");
    QTest::newRow("cut sequence") << QByteArray("a\xc3") << QString::fromLatin1("a\xc3");
    // C0 AF is a two-byte spelling of the slash, 2F. A lenient decoder would show a slash and give
    // back one byte instead of two.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QString::fromLatin1("\xc0\xaf");
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xb0\x80") << QString::fromLatin1("\xed\xb0\x80");
    // The length is passed because QByteArray would otherwise stop at the zero byte and hold only
    // the a.
    QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b");
  }
  void fieldTextKeepsEveryByte() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, display);
    const std::string original = bytes.toStdString();
    QCOMPARE(DisplayText(original), display);
    // The UTF-8 and Latin-1 rows display the same word but must give back different bytes, so
    // FieldText has to keep apart what DisplayText shows alike.
    QCOMPARE(FieldBytes(FieldText(original)), original);
    QString appended = QStringLiteral(">");
    AppendDisplayText(appended, original);
    QCOMPARE(appended, QStringLiteral(">") + display);
  }

  void fieldBytesOfTypedText() {
    QCOMPARE(FieldBytes(QString::fromUtf8("\xc3\xa9\xf0\x9f\x98\x80")), std::string("\xc3\xa9\xf0\x9f\x98\x80"));
  }

  void hexDigits_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("max_digits");
    QTest::addColumn<QByteArray>("digits");
    QTest::newRow("tab") << QByteArray("\t") << 1999 << QByteArray("09");
    QTest::newRow("high bytes upper-case") << QByteArray("\xff\xab") << 1999 << QByteArray("FFAB");
    // Five digits have room for two and a half bytes: 61 and 62 are written, and the third byte is
    // dropped rather than split.
    QTest::newRow("whole bytes only") << QByteArray("abc") << 5 << QByteArray("6162");
  }
  void hexDigits() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, max_digits);
    QFETCH(QByteArray, digits);
    QCOMPARE(QByteArray::fromStdString(BytesToHexDigits(bytes.toStdString(), max_digits)), digits);
  }

  void hexDigitsToText_data() {
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("pairs") << QByteArray("610962") << QByteArray("a\tb");
    QTest::newRow("lower-case digits") << QByteArray("6a") << QByteArray("j");
    // 41 is A; the 3 left without a partner becomes the byte 03, not 30.
    QTest::newRow("last single digit") << QByteArray("413") << QByteArray("A\x03");
    // 4G counts as 4 * 16 + 0 = 40 hex, the @ sign; 41 is then read as A.
    QTest::newRow("not a digit counts 0") << QByteArray("4G41") << QByteArray("@A");
    QTest::newRow("cut at a zero byte") << QByteArray("410042") << QByteArray("A");
  }
  void hexDigitsToText() {
    QFETCH(QByteArray, digits);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(HexDigitsToText(digits.toStdString(), 1000)), text);
  }

  void placedPosition_data() {
    QTest::addColumn<QRect>("reference");
    QTest::addColumn<int>("how");
    QTest::addColumn<QPoint>("expected");
    const QSize dialog(200, 100);
    QTest::newRow("centred") << QRect(100, 100, 400, 300) << 1 << QPoint(200, 200);
    QTest::newRow("top left") << QRect(100, 100, 400, 300) << 3 << QPoint(100, 100);
    // The right limit is 1024 - 200 = 824 and the bottom limit 768 - 100 = 668, both below the
    // reference corner at 900, 700.
    QTest::newRow("past the right and bottom edges") << QRect(900, 700, 100, 100) << 3 << QPoint(824, 668);
    QTest::newRow("above and left of the screen") << QRect(-300, -300, 100, 100) << 2 << QPoint(0, 0);
  }
  void placedPosition() {
    QFETCH(QRect, reference);
    QFETCH(int, how);
    QFETCH(QPoint, expected);
    QCOMPARE(PlacedPosition(QSize(200, 100), reference, QRect(0, 0, 1024, 768), static_cast<PlaceHow>(how)), expected);
  }

  // A window whose frame (title bar included) would cross the bottom of the
  // screen moves up until it is all on screen; one larger than the screen
  // keeps its top left corner on it.
  void keepOnScreen_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("already on screen") << QRect(10, 20, 600, 400) << QPoint(10, 20);
    // 300 + 520 = 820 is past 768, so the top moves up to 768 - 520 = 248.
    QTest::newRow("bottom row below the screen") << QRect(0, 300, 700, 520) << QPoint(0, 248);
    QTest::newRow("past the right edge") << QRect(500, 0, 700, 500) << QPoint(324, 0);
    // Fitting the right edge alone would give 1024 - 1200 = -176, so the limit at 0 must win over
    // it.
    QTest::newRow("larger than the screen") << QRect(50, 50, 1200, 900) << QPoint(0, 0);
  }
  void keepOnScreen() {
    QFETCH(QRect, frame);
    QFETCH(QPoint, expected);
    QCOMPARE(KeepOnScreen(frame, QRect(0, 0, 1024, 768)), expected);
  }

  void helpPanelsById() {
    // One text covers the parser's edge cases: # lines vanish even inside a panel, the carriage
    // return and the blank line before the next panel are dropped, the first panel with a number
    // wins, and a heading without a number is skipped together with its lines.
    const HelpLibrary library = HelpLibrary::Parse(
        "# comment before\n:panel 1 Main\nline one\r\n# not shown\nline two\n\n:panel 999 Keys\nTab\n"
        ":panel 1 Again\nignored\n:panel x bad\nlost\n");
    QCOMPARE(library.panels().size(), std::size_t{2});
    const HelpPanel* main = library.Find(1);
    QVERIFY(main);
    QCOMPARE(main->title, std::string("Main"));
    QCOMPARE(main->text, std::string("line one\nline two"));
    QVERIFY(library.Find(999));
    QCOMPARE(library.Find(999)->text, std::string("Tab"));
    QVERIFY(!library.Find(2));
  }

  void modelPicksUpAppendsInOneBatch() {
    StopRequests stops;
    OutputList list(stops);
    OutputListModel model(list);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.Refresh();  // the first look takes the list as a whole
    QCOMPARE(reset.count(), 1);

    for (int i = 0; i < 10000; ++i) list.AppendOutputLine("C:\\file" + std::to_string(i) + ".txt");
    // Refresh returns whether it found a change. All 10000 appended rows must arrive as one
    // rowsInserted signal, not one signal per line.
    QVERIFY(model.Refresh());
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.rowCount(), 10000);
    QCOMPARE(model.data(model.index(9999), Qt::DisplayRole).toString(), QStringLiteral("C:\\file9999.txt"));
    QCOMPARE(model.LongestLine(), std::string("C:\\file9999.txt").size());
    QVERIFY(!model.Refresh());  // nothing new
    QCOMPARE(inserted.count(), 1);

    // A line put above the others reshapes the list: one reset.
    list.SetListBoxIndex(0);
    list.InsertReportLine("report");
    QVERIFY(model.Refresh());
    QCOMPARE(reset.count(), 2);
    QCOMPARE(model.rowCount(), 10001);
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("report"));

    list.Clear();
    QVERIFY(model.Refresh());
    QCOMPARE(model.rowCount(), 0);
    // The longest length follows the present lines, so it falls back to zero after Clear instead
    // of keeping its old maximum.
    QCOMPARE(model.LongestLine(), std::size_t{0});
  }

  void modelFollowsTheListSelection() {
    StopRequests stops;
    OutputList list(stops);
    OutputListModel model(list);
    QSignalSpy selection(&model, &OutputListModel::listSelectionChanged);
    list.AppendOutputLine("a");
    list.AppendOutputLine("b");
    model.Refresh();
    // The first Refresh may report a selection too, so the test counts from here and expects
    // exactly one more signal after Select.
    const int after_rows = selection.count();
    list.Select(1);
    model.Refresh();
    QCOMPARE(selection.count(), after_rows + 1);
    QCOMPARE(selection.last().at(0).value<std::optional<std::size_t>>(), std::optional<std::size_t>(1));
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::PartsTest)
#include "parts_test.moc"
