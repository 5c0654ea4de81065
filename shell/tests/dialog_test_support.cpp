/*
 * Lets a test run one search twice, through the main window and through vyxcli, and compare the
 * results line by line. Fixed file dates make the outcome repeatable, and both runs drop the first
 * three lines of the output. A search that cannot start, does not end in time or ends with an
 * error gives a warning and an empty list.
 */
#include "shell/tests/dialog_test_support.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <ctime>

#include "shell/main_controls.h"
#include "shell/output_list_view.h"

namespace vyx::testing {

void SetFileDate(const std::string& host_path, int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = 12;
  // With -1 mktime() works out itself whether summer time holds on that day; 0 would put noon an
  // hour off in summer.
  tm.tm_isdst = -1;
  const timespec when{std::mktime(&tm), 0};
  const timespec both[2] = {when, when};
  QVERIFY2(::utimensat(AT_FDCWD, host_path.c_str(), both, 0) == 0, host_path.c_str());
}

std::vector<std::string> SearchThroughWindow(WindowFixture& f) {
  MainWindow& w = f.window();
  MainControls& c = f.c();
  std::vector<std::string> lines;
  if (!c.hwndSearchPushButton->isEnabled()) {
    qWarning("Search is disabled");
    return lines;
  }
  c.hwndSearchPushButton->click();
  if (!QTest::qWaitFor([&] { return w.session().state.iSearchState == 0 && c.hwndSearchPushButton->isEnabled(); },
                       20000)) {
    qWarning("the search did not end");
    return lines;
  }
  // Joined before the list is read, so that the thread can no longer add to it.
  if (w.session().search_thread.joinable()) w.session().search_thread.join();
  std::size_t n = 0;
  w.session().output.ForEachLine(0, [&](std::string_view line) {
    if (n++ >= 3) lines.emplace_back(line);
  });
  return lines;
}

std::vector<std::string> SearchThroughVyxcli(WindowFixture& f, const QStringList& options) {
  QProcess cli;
  QStringList args{QStringLiteral("--ini"), QString::fromStdString(f.HostPath("VYX.INI"))};
  args << options;
  // The window's drives, named: without --drive, --path or --env vyxcli
  // would search its working directory.
  if (!options.contains(QStringLiteral("--drive")) && !options.contains(QStringLiteral("--path")) &&
      !options.contains(QStringLiteral("--env"))) {
    // With the drives C and D this adds --drive C --drive D.
    for (char letter : f.window().session().selection.drives) {
      args << QStringLiteral("--drive") << QString(QChar::fromLatin1(letter));
    }
  }
  cli.start(QStringLiteral(VYXCLI_PATH), args);
  std::vector<std::string> lines;
  if (!cli.waitForFinished(30000) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0) {
    qWarning("vyxcli failed: %s", cli.readAllStandardError().constData());
    return lines;
  }
  const QList<QByteArray> out = cli.readAllStandardOutput().split('\n');
  // Index 3 is the fourth line, the same cut as in SearchThroughWindow().
  for (qsizetype i = 3; i < out.size(); ++i) lines.push_back(out[i].toStdString());
  if (!lines.empty() && lines.back().empty()) lines.pop_back();  // after the last line feed
  return lines;
}

}  // namespace vyx::testing
