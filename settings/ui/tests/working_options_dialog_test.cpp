// The working options dialog driven as a user would: what it shows, the
// schedule method written at once, the threads limit's range and messages,
// every option written to the profile on OK, the file size limit kept as
// typed, the context lines, bubble help switched only when it changed, and
// the file handles raised for a new threads limit.
#include <sys/resource.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <filesystem>

#include "maintenance/system_services.h"
#include "settings/profile_access.h"
#include "settings/profile_keys.h"
#include "settings/profile_settings.h"
#include "settings/ui/working_options_dialog.h"
#include "uikit/bubble_help.h"
#include "uikit/dialog_items.h"
#include "uikit/tests/dialog_fixture.h"

namespace vyx::testing {
namespace {

using D = WorkingOptionsDialog;
using namespace profile_keys;

template <typename W = QWidget>
W* Item(const QWidget& dialog, int id) {
  W* w = DialogItem<W>(dialog, id);
  if (!w) qWarning("no item %d", id);
  return w;
}

// Clicks a check box or radio button on its indicator, as a user would.
void ClickButton(QAbstractButton* button) {
  QVERIFY(button);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void SetText(const D& dialog, int id, const QString& text) {
  auto* field = Item<QLineEdit>(dialog, id);
  field->clear();
  QTest::keyClicks(field, text);
}

// The profile as another reader sees it on disk now.
std::string Stored(DialogFixture& f, const StringKey& key) { return ReadString(Profile(f.HostPath("VYX.INI")), key); }
int32_t Stored(DialogFixture& f, const IntegerKey& key) { return ReadInteger(Profile(f.HostPath("VYX.INI")), key); }

}  // namespace

class WorkingOptionsDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(LoadTestResources()); }
  void init() { ShowBubbleHelp(true); }

  void opensWithTheOptions() {
    DialogFixture f("[VYX.0]\nThreadsLimit=12\nFileSizeLimit=4096\nScheduleMethod=0\nWarnOnAccessDenied=1\n"
                    "VerboseSearchResults=1\nDispFoundLine=0\nContextLines=7\nBubbleHelp=0000\n");
    D dialog(f.m());
    QCOMPARE(Item<QLineEdit>(dialog, D::kThreadsField)->text(), QStringLiteral("12"));
    QCOMPARE(Item<QLineEdit>(dialog, D::kThreadsField)->maxLength(), 4);
    QCOMPARE(Item<QLineEdit>(dialog, D::kSizeLimitField)->text(), QStringLiteral("4096"));
    QCOMPARE(Item<QLineEdit>(dialog, D::kSizeLimitField)->maxLength(), 8);
    QVERIFY(Item<QRadioButton>(dialog, D::kThreadCountButton)->isChecked());
    for (int id : {D::kSizeLimitField, D::kSizeLimitLabel, D::kSizeLimitUnit}) QVERIFY(!Item(dialog, id)->isEnabled());
    QVERIFY(Item<QCheckBox>(dialog, D::kWarnAccessBox)->isChecked());
    QVERIFY(Item<QCheckBox>(dialog, D::kWarnReplaceBox)->isChecked());  // its default
    QVERIFY(Item<QCheckBox>(dialog, D::kVerboseBox)->isChecked());
    QVERIFY(!Item<QCheckBox>(dialog, D::kFoundLineBox)->isChecked());
    QCOMPARE(Item<QSpinBox>(dialog, D::kContextSpin)->value(), 7);
    QCOMPARE(Item<QSpinBox>(dialog, D::kContextSpin)->maximum(), 99);
    QVERIFY(!Item(dialog, D::kContextSpin)->isEnabled() && !Item(dialog, D::kContextLabel)->isEnabled());
    QVERIFY(!Item<QCheckBox>(dialog, D::kBubbleHelpBox)->isChecked());
    ClickButton(Item<QCheckBox>(dialog, D::kFoundLineBox));
    QVERIFY(Item(dialog, D::kContextSpin)->isEnabled() && Item(dialog, D::kContextLabel)->isEnabled());
  }

  // What "Regular expr.?" means: shown from the profile, into the record
  // and the profile on OK, left alone by Cancel.
  void regularExpressionOptions() {
    DialogFixture f("[VYX.0]\nRegularExpressions=1\n");
    WorkingOptions& o = f.session.state.options;
    {
      D dialog(f.m());
      QVERIFY(Item<QCheckBox>(dialog, D::kRegexBox)->isChecked());
      QVERIFY(!Item<QCheckBox>(dialog, D::kRegexUtf8Box)->isChecked());
      ClickButton(Item<QCheckBox>(dialog, D::kRegexUtf8Box));
      Item<QPushButton>(dialog, D::kCancelButton)->click();
      QCOMPARE(o.regex_utf8, int16_t{0});
      QCOMPARE(Stored(f, kRegexUTF8), 0);
    }
    D dialog(f.m());
    ClickButton(Item<QCheckBox>(dialog, D::kRegexBox));
    ClickButton(Item<QCheckBox>(dialog, D::kRegexUtf8Box));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(o.regular_expressions, int16_t{0});
    QCOMPARE(o.regex_utf8, int16_t{1});
    QCOMPARE(Stored(f, kRegularExpressions), 0);
    QCOMPARE(Stored(f, kRegexUTF8), 1);
  }

  void scheduleMethodIsWrittenAtOnceAndKeptOnCancel() {
    DialogFixture f;
    WorkingOptions& o = f.session.state.options;
    D dialog(f.m());
    QVERIFY(Item<QRadioButton>(dialog, D::kMemoryScheduleButton)->isChecked());
    QVERIFY(Item(dialog, D::kSizeLimitField)->isEnabled());
    ClickButton(Item<QRadioButton>(dialog, D::kThreadCountButton));
    QCOMPARE(o.schedule_method, int16_t{0});
    QCOMPARE(Stored(f, kScheduleMethod), 0);
    QVERIFY(!Item(dialog, D::kSizeLimitField)->isEnabled() && !Item(dialog, D::kSizeLimitUnit)->isEnabled());
    Item<QPushButton>(dialog, D::kCancelButton)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(o.schedule_method, int16_t{0});
    QCOMPARE(Stored(f, kScheduleMethod), 0);
  }

  void threadsLimitRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");   // 0: refused
    QTest::addColumn<QString>("message");
    const QString too_high =
        "Values higher then 4095 threads are not accepted! VYX sets the value back to the old one!";
    const QString zero =
        "0 threads are no good Idea because you would be looping for the rest of your life! VYX sets the value back "
        "to the old one!";
    QTest::newRow("4095 accepted") << "4095" << 4095 << "";
    QTest::newRow("1 accepted") << "1" << 1 << "";
    QTest::newRow("4096 too high") << "4096" << 0 << too_high;
    QTest::newRow("-1 too high") << "-1" << 0 << too_high;
    QTest::newRow("0") << "0" << 0 << zero;
    QTest::newRow("no number") << "ab" << 0 << zero;
    QTest::newRow("empty") << "" << 0 << zero;
  }
  void threadsLimitRange() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, message);
    DialogFixture f("[VYX.0]\nThreadsLimit=50\n");
    WorkingOptions& o = f.session.state.options;
    D dialog(f.m());
    SetText(dialog, D::kThreadsField, typed);
    ClickButton(Item<QCheckBox>(dialog, D::kVerboseBox));
    dialog.accept();
    const std::vector<std::string> errors = f.desktop().errors();
    if (stored != 0) {
      QVERIFY2(errors.empty(), errors.empty() ? "" : errors.front().c_str());
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(o.threads_limit, stored);
      QCOMPARE(Stored(f, kThreadsLimit), typed.toStdString());
      rlimit limit{};
      QCOMPARE(getrlimit(RLIMIT_NOFILE, &limit), 0);
      QVERIFY(limit.rlim_cur >= std::min<rlim_t>(rlim_t(stored) + kReservedFileHandles, limit.rlim_max));
    } else {
      QCOMPARE(errors.size(), std::size_t{1});
      QCOMPARE(QString::fromStdString(errors.front()), message);
      QCOMPARE(dialog.result(), int(QDialog::Rejected));  // still open
      QCOMPARE(o.threads_limit, 50);
      QCOMPARE(Item<QLineEdit>(dialog, D::kThreadsField)->text(), QStringLiteral("50"));
      QCOMPARE(Stored(f, kThreadsLimit), std::string("50"));
    }
    // The other options are stored either way.
    QCOMPARE(o.verbose_search_results, int16_t{1});
    QCOMPARE(Stored(f, kVerboseSearchResults), 1);
  }

  void okWritesEveryOption() {
    DialogFixture f("[VYX.0]\nContextLines=5\n");
    WorkingOptions& o = f.session.state.options;
    D dialog(f.m());
    ClickButton(Item<QCheckBox>(dialog, D::kWarnAccessBox));   // on
    ClickButton(Item<QCheckBox>(dialog, D::kWarnReplaceBox));  // off
    Item<QSpinBox>(dialog, D::kContextSpin)->setValue(9);
    SetText(dialog, D::kSizeLimitField, QStringLiteral("12abc"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(o.warn_on_access_denied, int16_t{1});
    QCOMPARE(o.warn_on_replace_strings, int16_t{0});
    QCOMPARE(o.context_lines, 9);
    QCOMPARE(o.file_size_limit, uint64_t{12});
    QCOMPARE(Stored(f, kWarnOnAccessDenied), 1);
    QCOMPARE(Stored(f, kWarnOnReplaceStrings), 0);
    QCOMPARE(Stored(f, kVerboseSearchResults), 0);
    QCOMPARE(Stored(f, kDispFoundLine), 1);
    QCOMPARE(Stored(f, kContextLines), std::string("9"));
    QCOMPARE(Stored(f, kFileSizeLimit), std::string("12abc"));  // as typed
    QCOMPARE(LoadBubbleHelp(Profile(f.HostPath("VYX.INI"))), int16_t{1});

    // Without the found line, the context lines stay as the profile has them.
    D again(f.m());
    ClickButton(Item<QCheckBox>(again, D::kFoundLineBox));  // off
    Item<QSpinBox>(again, D::kContextSpin)->setValue(2);
    SetText(again, D::kSizeLimitField, QStringLiteral("-5"));
    again.accept();
    QCOMPARE(o.display_found_line, int16_t{0});
    QCOMPARE(o.context_lines, 2);
    QCOMPARE(Stored(f, kContextLines), std::string("9"));
    QCOMPARE(Stored(f, kDispFoundLine), 0);
    QCOMPARE(o.file_size_limit, uint64_t{0});  // no negative limit
  }

  // A profile that cannot be written is said so: at once for the schedule
  // method, on OK for the other options, and the dialog stays open.
  void unwritableProfileIsReported() {
    DialogFixture f;
    std::filesystem::remove(f.HostPath("VYX.INI"));
    std::filesystem::create_directory(f.HostPath("VYX.INI"));  // a directory where the file should be
    D dialog(f.m());
    ClickButton(Item<QRadioButton>(dialog, D::kThreadCountButton));
    QCOMPARE(f.desktop().errors().size(), std::size_t{1});
    ClickButton(Item<QCheckBox>(dialog, D::kVerboseBox));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));  // still open
    const std::vector<std::string> errors = f.desktop().errors();
    QCOMPARE(errors.size(), std::size_t{2});
    for (const std::string& error : errors) {
      QVERIFY2(error.starts_with("The settings could not be written to the profile. Returncode is "), error.c_str());
    }
  }

  void bubbleHelpSwitchesOnlyWhenChanged() {
    DialogFixture f;
    {
      D dialog(f.m());
      auto* box = Item<QCheckBox>(dialog, D::kBubbleHelpBox);
      QVERIFY(box->isChecked());
      ClickButton(box);
      dialog.accept();
    }
    QVERIFY(!BubbleHelpShown());
    QCOMPARE(LoadBubbleHelp(Profile(f.HostPath("VYX.INI"))), int16_t{0});
    QCOMPARE(f.session.state.options.bubble_help, int16_t{0});

    // Off and on again in one visit: nothing is started or stopped.
    ShowBubbleHelp(true);
    {
      D dialog(f.m());
      auto* box = Item<QCheckBox>(dialog, D::kBubbleHelpBox);
      QVERIFY(!box->isChecked());
      ClickButton(box);
      ClickButton(box);
      dialog.accept();
    }
    QVERIFY(BubbleHelpShown());
    QCOMPARE(LoadBubbleHelp(Profile(f.HostPath("VYX.INI"))), int16_t{0});
    // That the stored choice holds at the next start is a test of the main
    // window (shell/tests/controls_test.cpp).
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::WorkingOptionsDialogTest)
#include "working_options_dialog_test.moc"
