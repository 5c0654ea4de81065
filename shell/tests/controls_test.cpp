// The program's own controls: the square button's clicks and look, the
// keyboard focus every button shows, the user text fields (colours, the
// face table, never a cut-off digit), the counters' running and idle
// colours, and bubble help (with the pattern language's balloon).
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "records/search_view.h"
#include "records/text_search.h"
#include "resources/resource_library.h"
#include "settings/metacharacters.h"
#include "settings/ui/working_options_dialog.h"
#include "shell/control_ids.h"
#include "shell/counters.h"
#include "shell/help_library.h"
#include "shell/help_window.h"
#include "shell/tests/window_fixture.h"
#include "text/ui/text_strings_dialog.h"
#include "uikit/bubble_help.h"
#include "uikit/dialog_items.h"
#include "uikit/font_faces.h"
#include "uikit/square_button.h"
#include "uikit/text_field_user.h"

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

// Where two pictures of a control differ.
struct Difference {
  int pixels = 0;
  QRect box;           // around every differing pixel
  bool frame = false;  // most of each edge of the box differs: a frame was drawn
};

Difference Compare(const QImage& a, const QImage& b) {
  Difference d;
  if (a.size() != b.size()) return d;
  std::vector<char> differs(static_cast<std::size_t>(a.width() * a.height()), 0);
  const auto at = [&](int x, int y) -> char& { return differs[static_cast<std::size_t>(y * a.width() + x)]; };
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      at(x, y) = 1;
      ++d.pixels;
      d.box = d.box.united(QRect(x, y, 1, 1));
    }
  }
  if (d.box.width() < 4 || d.box.height() < 4) return d;
  const auto mostly = [&](QPoint from, QPoint step, int n) {
    int count = 0;
    for (int i = 0; i < n; ++i) count += at(from.x() + i * step.x(), from.y() + i * step.y());
    return 2 * count >= n;
  };
  const QRect& r = d.box;
  d.frame = mostly(r.topLeft(), {1, 0}, r.width()) && mostly(r.bottomLeft(), {1, 0}, r.width()) &&
            mostly(r.topLeft(), {0, 1}, r.height()) && mostly(r.topRight(), {0, 1}, r.height());
  return d;
}

QImage Picture(QWidget& control) { return control.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Each enabled button of `buttons`, drawn without and with the keyboard
// focus: the two pictures differ in a frame. `elsewhere` takes the focus
// away. Returns the names of the buttons that show no frame; `tried`
// counts the buttons looked at.
QStringList ButtonsWithoutFocusFrame(const QList<QAbstractButton*>& buttons, QWidget& elsewhere, int& tried) {
  QStringList missing;
  tried = 0;
  for (QAbstractButton* button : buttons) {
    if (!button->isEnabled() || !button->isVisible() || !(button->focusPolicy() & Qt::TabFocus)) continue;
    ++tried;
    QWidget* window = button->window();
    if (QApplication::activeWindow() != window) {
      window->activateWindow();
      if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) {
        return {QStringLiteral("the window does not become active")};
      }
    }
    elsewhere.setFocus(Qt::OtherFocusReason);
    const QImage unfocused = Picture(*button);
    button->setFocus(Qt::TabFocusReason);
    const QString name = QStringLiteral("%1 %2 \"%3\"")
                             .arg(QString::fromLatin1(button->metaObject()->className()))
                             .arg(button->property("vyxId").toInt())
                             .arg(button->text());
    if (!button->hasFocus()) {
      missing << name + QStringLiteral(" (took no focus)");
      continue;
    }
    if (!Compare(unfocused, Picture(*button)).frame) missing << name;
  }
  return missing;
}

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

  // The focus shows in italic lettering, inside the face: the bevels stay.
  void squareButtonShowsTheFocusInItsLettering() {
    QWidget window;
    SquareButton button(QStringLiteral("Quit"), &window);
    QPushButton elsewhere(QStringLiteral("x"), &window);
    button.resize(140, 44);
    elsewhere.move(0, 60);
    window.resize(200, 120);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    elsewhere.setFocus();
    const QImage unfocused = Picture(button);
    button.setFocus(Qt::TabFocusReason);
    QVERIFY(button.hasFocus());
    const Difference d = Compare(unfocused, Picture(button));
    QVERIFY(d.pixels > 0);
    const int b = button.BevelWidth();
    QVERIFY(QRect(b, b, 140 - 2 * b, 44 - 2 * b).contains(d.box));
  }

  // Keyboard-only use sees where it is: the check boxes, the ">" buttons and
  // the icon buttons of the main window, and the boxes, radio buttons and
  // push buttons of a dialog (the text strings: boxes without text too),
  // each draw a frame while they have the focus.
  void everyButtonShowsTheKeyboardFocus() {
    WindowFixture f;
    MainWindow& w = f.window();
    // Texts in all five strings: their option boxes are enabled.
    TextSearch& ts = f.m().state().text_search;
    for (std::size_t i = 1; i < kTextStringCount; ++i) ts.SetText(i, "x", '^', '$');
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    f.c().hwndSearchCritEfield->setFocus();
    QTest::keyClicks(f.c().hwndSearchCritEfield, QStringLiteral("text"));
    f.c().hwndDosPatEfield->setFocus();  // string 1 is read as its field loses the focus
    QTRY_VERIFY(f.c().hwndSpezCharCheckBox->isEnabled());
    QList<QAbstractButton*> ring;
    for (const QPointer<QWidget>& control : w.focusRing().ring()) {
      if (auto* button = qobject_cast<QAbstractButton*>(control.data())) ring << button;
    }
    int tried = 0;
    QStringList missing = ButtonsWithoutFocusFrame(ring, *f.c().hwndDosPatEfield, tried);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    QVERIFY(tried > 20);

    missing = {QStringLiteral("the dialog did not open")};
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TextStringsDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      missing = ButtonsWithoutFocusFrame(dialog->findChildren<QAbstractButton*>(),
                                         *DialogItem<QLineEdit>(*dialog, TextStringsDialog::kStringField), tried);
      dialog->done(QDialog::Rejected);
    });
    w.Command(ids::kMenuTextStrings);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    QVERIFY(tried > 20);  // radio buttons, boxes without text, push buttons
  }

  // "Regular expr.?" keeps its label, and its balloon and help panel say
  // that it is VYX's wildcard language, not regular expressions, with the
  // metacharacters (the panel with every one of the fifteen).
  void regularExpressionBoxNamesItsPatternLanguage() {
    WindowFixture f;
    QCOMPARE(f.c().hwndSpezCharCheckBox->text(), QStringLiteral("Regular expr.?"));
    const int id = f.c().hwndSpezCharCheckBox->property("vyxId").toInt();
    const std::string balloon = LoadBubbleHelpString(id);
    QVERIFY2(balloon.find("not regular expressions") != std::string::npos, balloon.c_str());
    for (const MetaRole role : {MetaRole::Joker, MetaRole::WildCard, MetaRole::Numeric, MetaRole::Alpha,
                                MetaRole::StartBracket, MetaRole::StartRepeat, MetaRole::StartOfLine,
                                MetaRole::EndOfLine, MetaRole::Escape}) {
      const char c = MetaRoleTable()[static_cast<std::size_t>(role)].default_char;
      QVERIFY2(balloon.find(c) != std::string::npos, std::string(1, c).c_str());
    }

    f.window().show();
    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    f.c().hwndSearchCritEfield->setFocus();
    QTest::keyClicks(f.c().hwndSearchCritEfield, QStringLiteral("colou?r"));
    f.c().hwndDosPatEfield->setFocus();  // the box is enabled once string 1 has a text
    QTRY_VERIFY(f.c().hwndSpezCharCheckBox->isEnabled());
    f.c().hwndSpezCharCheckBox->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.c().hwndSpezCharCheckBox));
    f.window().Command(ids::kMenuHelp);
    QVERIFY(f.window().helpWindow());
    QCOMPARE(f.window().helpWindow()->CurrentPanel(), id);
    const std::optional<HelpLibrary> library = HelpLibrary::Read(FindHelpLibrary());
    QVERIFY(library && library->Find(id));
    const std::string& text = library->Find(id)->text;
    QVERIFY2(text.find("NOT mean regular expressions") != std::string::npos, text.c_str());
    for (const MetaRoleInfo& info : MetaRoleTable()) {
      const std::string listed = std::string(" ") + info.default_char + " ";  // in the table of the panel
      QVERIFY2(text.find(listed) != std::string::npos, std::string(info.key).c_str());
    }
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

  // Bubble help switched off in the working options holds at the next start.
  void bubbleHelpStoredOffHoldsAtTheNextStart() {
    WindowFixture f;
    {
      WorkingOptionsDialog dialog(f.m());
      auto* box = DialogItem<QCheckBox>(dialog, WorkingOptionsDialog::kBubbleHelpBox);
      QVERIFY(box && box->isChecked());
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      dialog.accept();
    }
    QVERIFY(!BubbleHelpShown());
    ShowBubbleHelp(true);
    f.MakeWindow();
    QVERIFY(!BubbleHelpShown());
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::ControlsTest)
#include "controls_test.moc"
