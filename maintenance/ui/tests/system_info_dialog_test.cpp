// The system information window: figures from a fixture /proc (and from the
// real one), refreshed on its timers, the refresh interval, the window made
// once by the Memory button (a test of the main window, in
// shell/tests/window_test.cpp), and the empty window without a swap file name.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <string>

#include "uikit/dialog_items.h"
#include "maintenance/ui/system_info_dialog.h"
#include "settings/national.h"
#include "platform/memory_info.h"
#include "settings/national_number.h"
#include "uikit/tests/dialog_fixture.h"

namespace vyx::testing {
namespace {

using S = SystemInfoDialog;

QString Text(const S& dialog, int id) { return DialogItem<QLabel>(dialog, id)->text(); }

// A directory laid out as /proc with the given memory and swap figures (KiB).
class FakeProc {
 public:
  // Keeps a reference, so the fixture must outlive this object. Nothing is written until one of
  // the methods is called, and calling one again replaces its file, which is how a test changes
  // the figures under an open window.
  explicit FakeProc(const DialogFixture& f) : f_(f) {}
  // SwapTotal gets the same value as SwapFree, so the swap space looks unused. MemFree stays at
  // 1000, far from the available figure, so that mixing up the two lines would show in the
  // results.
  void Memory(uint64_t total, uint64_t available, uint64_t swap_free) const {
    f_.Write("proc/meminfo", "MemTotal:       " + std::to_string(total) + " kB\nMemFree:        1000 kB\n" +
                                 "MemAvailable:   " + std::to_string(available) + " kB\nSwapTotal:      " +
                                 std::to_string(swap_free) + " kB\nSwapFree:       " + std::to_string(swap_free) +
                                 " kB\n");
  }
  // The heading line is supplied here; each area passed in must bring its own line end.
  void Swaps(const std::string& areas) const {
    f_.Write("proc/swaps", "Filename\t\t\t\tType\t\tSize\t\tUsed\t\tPriority\n" + areas);
  }
  // Takes bytes, while the window shows KB.
  void Shmmax(uint64_t bytes) const { f_.Write("proc/sys/kernel/shmmax", std::to_string(bytes) + "\n"); }
  std::string root() const { return f_.HostPath("proc"); }

 private:
  const DialogFixture& f_;
};

}  // namespace

// The windows here live on the stack, so the tests let them go out of scope and never close them:
// reject() would schedule a deletion of its own.
class SystemInfoDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(LoadTestResources());
    ::unsetenv("VYX_CONFIG_SYS");
    // Fixed separators make the expected texts independent of the machine's national settings.
    LoadNationalSettings(NationalValues{"1", ".", "1", ":", "."});  // figures grouped 16.000.000
  }

  void showsTheFiguresOfProcAndFollowsThem() {
    DialogFixture f("[VYX.0]\n");  // no CONFIG.SYS: the largest active swap area
    FakeProc proc(f);
    // Resident is total less available, 16000000 - 4000000 = 12000000. The available figure shown
    // adds the free swap space, 4000000 + 1000000 = 5000000.
    proc.Memory(16000000, 4000000, 1000000);
    // The partition, 2097148 KB, is larger than the swap file, 1048572 KB, so it supplies the swap
    // size.
    proc.Swaps("/dev/sda3 partition 2097148 0 -2\n/swapfile file 1048572 0 -3\n");
    // 2147483648 bytes / 1024 = 2097152 KB, the largest shared block expected below.
    proc.Shmmax(2147483648);
    S dialog(f.m(), f.window(), proc.root());
    QCOMPARE(Text(dialog, S::kTotalPhysical), QStringLiteral("16.000.000"));
    QCOMPARE(Text(dialog, S::kTotalResident), QStringLiteral("12.000.000"));
    QCOMPARE(Text(dialog, S::kTotalAvailable), QStringLiteral("5.000.000"));
    QCOMPARE(Text(dialog, S::kMaxShared), QStringLiteral("2.097.152"));
    QCOMPARE(Text(dialog, S::kSwapSize), QStringLiteral("2.097.148"));
    QVERIFY(!Text(dialog, S::kPageSize).isEmpty());
    QVERIFY(Text(dialog, S::kVersion).contains(QStringLiteral(" - ")));
    QVERIFY(dialog.memoryTimer().isActive());
    QCOMPARE(dialog.memoryTimer().interval(), 1000);
    QCOMPARE(dialog.swapTimer().interval(), 2000);
    QVERIFY(f.desktop().errors().empty());

    // The timers pick up what /proc says now.
    proc.Memory(16000000, 3000000, 1000000);
    proc.Swaps("/swapfile file 1048572 0 -3\n");
    // QTRY runs the event loop, which lets the timers fire; the figures checked before came from
    // the constructor. Five seconds cover the 2000 ms swap interval twice. The resident figure is
    // now 16000000 - 3000000, and with the partition gone the swap file is the largest area.
    QTRY_COMPARE_WITH_TIMEOUT(Text(dialog, S::kTotalResident), QStringLiteral("13.000.000"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(Text(dialog, S::kSwapSize), QStringLiteral("1.048.572"), 5000);
  }

  // Leaves proc_root at its default. Only the total is compared, since the other memory figures
  // can change between the two readings.
  void matchesTheRealMeminfo() {
    DialogFixture f("[VYX.0]\n");
    S dialog(f.m(), f.window());
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t total = 0;
    while (meminfo >> key && key != "MemTotal:") meminfo.ignore(256, '\n');
    // The loop stops right after the key, so the next item read is its number; if the key was not
    // found, this read fails and the test with it.
    QVERIFY(meminfo >> total);
    QCOMPARE(Text(dialog, S::kTotalPhysical), QString::fromStdString(UtMakeNumber(total, '.')));
  }

  void applyChangesTheRefreshIntervalForThisAndTheNextWindow() {
    DialogFixture f("[VYX.0]\n");
    FakeProc proc(f);
    proc.Memory(1000, 500, 0);
    {
      S dialog(f.m(), f.window(), proc.root());
      auto* field = DialogItem<QLineEdit>(dialog, S::kIntervalField);
      QCOMPARE(field->maxLength(), 5);
      // Two numbers that are not positive and one text that is no number; after each, both the
      // timer and the field must be back at the interval in force.
      for (const char* refused : {"0", "-5", "abc"}) {
        field->setText(QString::fromLatin1(refused));
        DialogItem<QPushButton>(dialog, S::kApplyButton)->click();
        QCOMPARE(dialog.memoryTimer().interval(), 1000);
        QCOMPARE(field->text(), QStringLiteral("1000"));
      }
      field->setText(QStringLiteral("250"));
      DialogItem<QPushButton>(dialog, S::kApplyButton)->click();
      QCOMPARE(dialog.memoryTimer().interval(), 250);
      QVERIFY(dialog.memoryTimer().isActive());
    }
    // The first window is gone by now, so the 250 can only come from the context in the fixture.
    S next(f.m(), f.window(), proc.root());
    QCOMPARE(next.memoryTimer().interval(), 250);
  }

  void withoutASwappathStatementTheWindowStaysEmpty() {
    // The profile names a CONFIG.SYS, so the swap path is looked for there and not among the
    // active swap areas. The memory figures are readable, which shows that the failed search alone
    // keeps the window empty.
    DialogFixture f("[VYX.0]\nConfigSysName=C:\\CONFIG.SYS\n");
    f.Write("c/CONFIG.SYS", "SET PATH=C:\\OS2\r\n");
    FakeProc proc(f);
    proc.Memory(1000, 500, 0);
    S dialog(f.m(), f.window(), proc.root());
    QCOMPARE(f.desktop().errors(),
             (std::vector<std::string>{"Can't find the SWAPPATH statement in your CONFIG.SYS. Pleace specify and try "
                                       "again.",
                                       "Error retrieving SWAPPER.DAT path."}));
    for (int id : {S::kTotalPhysical, S::kSwapSize, S::kPageSize, S::kVersion}) QVERIFY(Text(dialog, id).isEmpty());
    QVERIFY(!dialog.memoryTimer().isActive() && !dialog.swapTimer().isActive());
  }

  void aMissingSwapFileIsReportedOnce() {
    DialogFixture f("[VYX.0]\nSwapperDatDir=C:\\GONE\\SWAPPER.DAT\n");
    FakeProc proc(f);
    proc.Memory(1000, 500, 0);
    S dialog(f.m(), f.window(), proc.root());
    // A copy, so that messages arriving later cannot change what the last line compares with.
    const std::vector<std::string> once = f.desktop().errors();
    QCOMPARE(once.back(), std::string("DosFindFirst error retrieving file C:\\GONE\\SWAPPER.DAT. Enter it in the "
                                      "configuration menu!"));
    QVERIFY(!dialog.swapTimer().isActive());
    // Longer than the 2000 ms swap interval, so a timer still running would have fired and could
    // have added a second message.
    QTest::qWait(2500);
    QCOMPARE(f.desktop().errors(), once);
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::SystemInfoDialogTest)
#include "system_info_dialog_test.moc"
