// The program's own controls: the square button's clicks and look, the
// user text fields (colours, the face table, never a cut-off digit), the
// counters' running and idle colours, and bubble help.
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "controls/bubble_help.h"
#include "controls/font_faces.h"
#include "controls/square_button.h"
#include "controls/text_field_user.h"
#include "search/search_view.h"
#include "shell/counters.h"
#include "shell/tests/window_fixture.h"

namespace vyx::testing {
namespace {

int CountColour(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == colour) ++count;
    }
  }
  return count;
}

// Pixels of a hue: bright green lettering, its dark green shadow, red.
bool BrightGreen(QColor c) { return c.green() > 200 && c.green() - std::max(c.red(), c.blue()) > 60; }
bool DarkGreen(QColor c) { return c.green() < 160 && c.green() - std::max(c.red(), c.blue()) > 60; }
bool Reddish(QColor c) { return c.red() - std::max(c.green(), c.blue()) > 60; }

template <typename Test>
int CountWhere(const QImage& image, Test test) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += test(image.pixelColor(x, y)) ? 1 : 0;
  }
  return count;
}

const QColor kRed{255, 0, 0};
const QColor kDarkRed{0x8B, 0, 0};

}  // namespace

class ControlsTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(LoadTestResources()); }

  // Pressed and released outside: nothing; pressed and released inside:
  // one click; the space bar held with repeats: one click, at key up.
  void squareButtonClicks() {
    QWidget window;
    SquareButton button(QStringLiteral("Run"), &window);
    button.resize(120, 40);
    window.resize(300, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(button.isDown());
    QTest::mouseMove(&button, QPoint(200, 80));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, 80));
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);

    button.setFocus();
    QTest::keyPress(&button, Qt::Key_Space);
    QVERIFY(button.isDown());
    for (int i = 0; i < 3; ++i) {
      QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
      QApplication::sendEvent(&button, &repeat);
    }
    QCOMPARE(clicked.count(), 1);
    QTest::keyRelease(&button, Qt::Key_Space);
    QCOMPARE(clicked.count(), 2);
    QVERIFY(!button.isDown());
  }

  // Enabled: green lettering over a dark green shadow; disabled: red over
  // dark red, and a cross over the face.
  void squareButtonLook() {
    SquareButton button(QStringLiteral("Write"));
    button.resize(140, 44);
    QImage enabled = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(CountWhere(enabled, BrightGreen) > 10);
    QVERIFY(CountWhere(enabled, DarkGreen) > 10);
    QCOMPARE(CountWhere(enabled, Reddish), 0);
    QCOMPARE(enabled.pixelColor(1, 1), QColor(255, 255, 255));          // the lit bevel
    QCOMPARE(enabled.pixelColor(138, 42), QColor(128, 128, 128));       // the shaded bevel
    button.setEnabled(false);
    QImage disabled = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(CountWhere(disabled, BrightGreen) + CountWhere(disabled, DarkGreen), 0);
    QVERIFY(CountWhere(disabled, Reddish) > 10);
    // The cross runs through the face's corners, where no lettering is.
    const int b = button.BevelWidth();
    const QRect corner(b + 1, b + 1, 12, 44 - 2 * b - 2);
    QVERIFY(CountWhere(disabled.copy(corner), Reddish) > 0);
    QCOMPARE(CountWhere(enabled.copy(corner), Reddish), 0);
    QVERIFY(b >= 1 && b <= 44 / 6);
  }

  // The face table maps every face to an installed font; "Courier" to a
  // fixed-width one.
  void faceTableMapsToInstalledFonts() {
    for (int row = 0; row < kFaceRows; ++row) {
      QVERIFY2(!FaceFamily(row).isEmpty(), qPrintable(QString::number(row)));
      const std::optional<QFont> font = TableFont(row, 1);
      QVERIFY(font);
      QCOMPARE(QFontInfo(*font).family(), FaceFamily(row));
      QCOMPARE(font->pointSize(), 10);
    }
    QVERIFY(QFontInfo(*TableFont(1, 0)).fixedPitch());
    QVERIFY(TableFont(1, 0, 0x20)->bold());
    QVERIFY(!TableFont(4, 0));
    QVERIFY(!TableFont(0, 6));
  }

  // A text too wide for its field is drawn smaller: no digit is cut off.
  void textFieldNeverCutsItsText_data() {
    QTest::addColumn<int>("column");
    QTest::newRow("8 points") << 0;
    QTest::newRow("24 points") << 5;
  }
  void textFieldNeverCutsItsText() {
    QFETCH(int, column);
    TextFieldUser field;
    field.SetControlData({QColor(), QColor(), 1, column, 0x20});
    field.resize(60, 18);
    field.setText(QStringLiteral("123456789012"));
    const QRect inside = field.contentsRect();
    const QRect needed =
        QFontMetrics(field.FittingFont()).boundingRect(inside, Qt::AlignCenter | Qt::TextWordWrap, field.text());
    QVERIFY(inside.contains(needed));
    QCOMPARE(QFontInfo(field.FieldFont()).pointSize(), ColumnPoints(column));
  }

  // The counters turn dark red and dark green while a search runs and go
  // back to the text colour when it ends.
  void countersRunningAndIdleColours() {
    WindowFixture f;
    f.window().show();
    TextFieldUser* files = f.c().hwndSearchCnt;
    TextFieldUser* found = f.c().hwndActionCnt;
    files->setText(QStringLiteral("88888"));
    ApplyCountersLook(f.m(), CountersLook::Running);
    QCOMPARE(files->TextColour(), kDarkRed);
    QCOMPARE(found->TextColour(), QColor(0, 0x64, 0));
    files->setText(QStringLiteral("88888"));
    QVERIFY(CountColour(files->grab().toImage().convertToFormat(QImage::Format_RGB32), kDarkRed) > 5);
    ApplyCountersLook(f.m(), CountersLook::Idle);
    files->setText(QStringLiteral("88888"));
    QCOMPARE(CountColour(files->grab().toImage().convertToFormat(QImage::Format_RGB32), kDarkRed), 0);
  }

  // A control with a bubble-help text gets a balloon with that text; one
  // without gets none; moving to another control hides it and waits again.
  void bubbleHelpShowsTheControlsText() {
    WindowFixture f;
    MainWindow& w = f.window();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    BubbleHelp& help = BubbleHelp::Instance();
    QVERIFY(BubbleHelp::IsOn(w));  // "BubbleHelp" is on when not stored

    QPushButton* search = f.c().hwndSearchPushButton;
    help.Show(*search, QPoint(100, 500));
    QWidget* balloon = help.Balloon();
    QVERIFY(balloon && balloon->isVisible());
    QCOMPARE(help.BalloonControl(), static_cast<QWidget*>(search));
    QCOMPARE(balloon->geometry().bottomLeft(), QPoint(100, 500));  // its lower left corner at the pointer
    QVERIFY(!balloon->mask().isEmpty());
    help.Hide();
    // Near the top of the screen it stays on the screen.
    help.Show(*search, QPoint(100, 20));
    QVERIFY(help.Balloon());
    QCOMPARE(help.Balloon()->y(), 0);
    help.Hide();
    QVERIFY(!help.Balloon());

    help.Show(*f.c().hwndStaticPatternTxt, QPoint(10, 400));  // "Pattern" has no text
    QVERIFY(!help.Balloon());

    // The pointer rests on a control: after the wait, its balloon.
    QCursor::setPos(search->mapToGlobal(search->rect().center()));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(search, &enter);
    QVERIFY(help.Waiting());
    QTRY_VERIFY_WITH_TIMEOUT(help.Balloon() != nullptr, 3000);
    QCOMPARE(help.BalloonControl(), static_cast<QWidget*>(search));
    // Over another control: hidden, and a new wait starts.
    QApplication::sendEvent(f.c().hwndCancelPushButton, &enter);
    QVERIFY(!help.Balloon());
    QVERIFY(help.Waiting());
    // A click hides everything.
    QTest::mousePress(f.c().hwndCancelPushButton, Qt::LeftButton);
    QVERIFY(!help.Waiting());
    QTest::mouseRelease(f.c().hwndCancelPushButton, Qt::LeftButton);

    BubbleHelp::Stop(w);
    QVERIFY(!BubbleHelp::IsOn(w));
    QApplication::sendEvent(search, &enter);
    QVERIFY(!help.Waiting());
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::ControlsTest)
#include "controls_test.moc"
