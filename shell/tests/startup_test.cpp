// Start-up refusals: a missing resource library and a second running copy;
// a settings file that cannot be read is named once and never written.
#include <QApplication>
#include <QFile>
#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/recording_desktop.h"
#include "resources/resource_library.h"
#include "shell/control_ids.h"
#include "shell/instance_wakeup.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "shell/startup.h"

namespace vyx::testing {

class StartupTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(dir_.isValid());
    ::setenv("VYX_INI", (dir_.path() + "/VYX.INI").toLocal8Bit().constData(), 1);
  }

  void missingResourceLibraryEndsWithItsMessage() {
    const std::string library = std::getenv("VYX_RESLIB") ? std::getenv("VYX_RESLIB") : "";
    ::setenv("VYX_RESLIB", (dir_.path() + "/no-such-library.so").toLocal8Bit().constData(), 1);
    RecordingDesktop desktop;
    StartupOptions options;
    options.desktop = &desktop;
    options.lock_path = (dir_.path() + "/lock").toStdString();
    const int rc = RunVyx(*qApp, options);
    ::setenv("VYX_RESLIB", library.c_str(), 1);

    QCOMPARE(rc, 0);
    const auto messages = desktop.questions();
    QCOMPARE(messages.size(), std::size_t{1});
    QVERIFY2(messages[0].starts_with("Error loading VYXRES.DLL."), messages[0].c_str());
    QVERIFY2(messages[0].ends_with("Error code was 2."), messages[0].c_str());
    QVERIFY(!ResourceLibraryLoaded());
    // Nothing else started: the instance lock was never taken.
    SingleInstanceLock probe;
    QCOMPARE(probe.Acquire(options.lock_path), SingleInstanceLock::Result::Acquired);
  }

  void secondCopyIsRefusedAndFirstKeepsItsLock() {
    const std::string lock_path = (dir_.path() + "/vyx.lock").toStdString();
    SingleInstanceLock first;
    QCOMPARE(first.Acquire(lock_path), SingleInstanceLock::Result::Acquired);

    RecordingDesktop desktop;
    StartupOptions options;
    options.desktop = &desktop;
    options.lock_path = lock_path;
    QCOMPARE(RunVyx(*qApp, options), 0);

    QVERIFY(LoadResourceLibrary());
    const auto messages = desktop.questions();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0], LoadResString(615));
    QVERIFY(!messages[0].empty());
    QCOMPARE(desktop.question_titles(), std::vector<std::string>{"VYX V7.5c"});  // the program's title
    FreeResourceLibrary();

    QVERIFY(first.held());
    SingleInstanceLock third;
    QCOMPARE(third.Acquire(lock_path), SingleInstanceLock::Result::HeldElsewhere);
    first.Release();
    QCOMPARE(third.Acquire(lock_path), SingleInstanceLock::Result::Acquired);
  }

  // A second copy asks the running one to come to the front before its
  // notice; only the request word does anything.
  void secondCopyRaisesTheFirst() {
    const std::string lock_path = (dir_.path() + "/raise.lock").toStdString();
    SingleInstanceLock first;
    QCOMPARE(first.Acquire(lock_path), SingleInstanceLock::Result::Acquired);
    InstanceWakeup wakeup;
    int raised = 0;
    QVERIFY(wakeup.Listen(lock_path, [&] { ++raised; }));

    RecordingDesktop desktop;
    StartupOptions options;
    options.desktop = &desktop;
    options.lock_path = lock_path;
    QCOMPARE(RunVyx(*qApp, options), 0);
    QTRY_COMPARE(raised, 1);

    QLocalSocket other;
    other.connectToServer(QString::fromStdString(InstanceWakeup::ChannelPath(lock_path)));
    QVERIFY(other.waitForConnected(1000));
    other.write("rm -rf /\n");
    other.waitForBytesWritten(1000);
    other.disconnectFromServer();
    QTest::qWait(200);
    QCOMPARE(raised, 1);
    QVERIFY(!InstanceWakeup::AskToRaise((dir_.path() + "/nobody.lock").toStdString(), 200));
  }

  // Exit ends the program although a window of its own (the clipboard
  // viewer, which has no owner) is still open.
  void exitEndsTheProgramWithAnotherWindowOpen() {
    RecordingDesktop desktop;
    StartupOptions options;
    options.desktop = &desktop;
    options.lock_path = (dir_.path() + "/exit.lock").toStdString();
    bool watchdog_fired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      watchdog_fired = true;
      for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
      QCoreApplication::exit(0);
    });
    options.started = [&](MainWindow& window) {
      window.Command(ids::kClipPushButton);
      QWidget* viewer = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &window && w->isVisible() && w->isWindow() && !w->windowFlags().testFlag(Qt::ToolTip)) viewer = w;
      }
      QVERIFY(viewer);
      desktop.QueueAnswer(Answer::Yes);
      window.Command(ids::kMenuExit);
      QVERIFY(window.exitDone());
      QVERIFY(viewer->isVisible());
      watchdog.start(60000);
    };
    QCOMPARE(RunVyx(*qApp, options), 0);
    QVERIFY2(!watchdog_fired, "the program went on after Exit");
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
  }

  // A 17 MB VYX.INI is more than a profile may be: the window says so once,
  // runs with the defaults, and neither its start (the list font it would
  // store) nor its end (request and window place) writes the file.
  void oversizedProfileIsNamedOnceAndNeverWritten() {
    const std::string ini = (dir_.path() + "/VYX.INI").toStdString();
    const std::string start = "[VYX.0]\nDosPattern=*.kept\n";
    std::ofstream(ini, std::ios::binary) << start;
    constexpr std::uintmax_t kSize = 17u * 1024 * 1024;
    std::filesystem::resize_file(ini, kSize);

    RecordingDesktop desktop;
    StartupOptions options;
    options.desktop = &desktop;
    options.lock_path = (dir_.path() + "/oversized.lock").toStdString();
    options.started = [](MainWindow& window) {
      window.close();
      QApplication::exit(0);
    };
    QCOMPARE(RunVyx(*qApp, options), 0);

    const auto errors = desktop.errors();
    const auto named = std::count_if(errors.begin(), errors.end(), [](const std::string& text) {
      return text.starts_with("The settings file ") && text.ends_with(
                 " cannot be read (it must be a readable file of at most 16 MB). VYX runs with the default settings "
                 "and leaves the file as it is.");
    });
    QCOMPARE(named, 1);
    QCOMPARE(std::filesystem::file_size(ini), kSize);
    std::string head(start.size(), '\0');
    std::ifstream(ini, std::ios::binary).read(head.data(), static_cast<std::streamsize>(head.size()));
    QCOMPARE(head, start);
    std::filesystem::remove(ini);
  }

  void lockFileOfAnotherKindIsNotUsed() {
    const std::string link = (dir_.path() + "/link.lock").toStdString();
    QVERIFY(QFile::link(dir_.path() + "/target", QString::fromStdString(link)));
    SingleInstanceLock lock;
    QCOMPARE(lock.Acquire(link), SingleInstanceLock::Result::Unavailable);
    QVERIFY(!lock.held());
  }

  // --help and --version are answered before any window system is opened:
  // without a display the program prints them and ends with 0 (the toolkit
  // would abort), and with one it opens no window either (the lock of a
  // running copy is never taken).
  void helpAndVersionNeedNoDisplay() {
    struct Case {
      QStringList args;
      QString starts;
    };
    const Case cases[] = {
        {{QStringLiteral("--help")}, QStringLiteral("Usage: vyx [OPTION]...\n")},
        {{QStringLiteral("-h")}, QStringLiteral("Usage: vyx [OPTION]...\n")},
        {{QStringLiteral("--version")}, QStringLiteral("vyx (VYX) 7.5c\n")},
    };
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    for (const bool display : {false, true}) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
      if (display) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
      env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
      for (const Case& c : cases) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VYX_PROGRAM_PATH), c.args);
        QVERIFY2(program.waitForFinished(60000), qPrintable(c.args.join(' ')));
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(out.startsWith(c.starts), qPrintable(out));
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), QString());
      }
    }
    QVERIFY(QDir(runtime.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::StartupTest)
#include "startup_test.moc"
