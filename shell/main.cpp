// vyx: the program with its main window.
#include <QApplication>

#include <cstdio>
#include <span>

#include "shell/program_args.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  // --help and --version need no display: answered before the window
  // system is opened.
  if (const auto status = vyx::AnswerInfoArguments(std::span<const char* const>(argv + 1, argc - 1), stdout)) {
    std::fflush(stdout);
    return *status;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VYX"));
  // Ties the window to its installed desktop entry (icon and name in the
  // task bar under Wayland).
  QGuiApplication::setDesktopFileName(QStringLiteral("org.vyx.vyx"));
  return vyx::RunVyx(app);
}
