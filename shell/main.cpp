// vyx: the program with its main window.
#include <QApplication>

#include "shell/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VYX"));
  return vyx::RunVyx(app);
}
