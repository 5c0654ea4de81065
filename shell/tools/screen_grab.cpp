// vyx_screen_grab FILE.png [DELAY_MS]: waits, then saves the whole screen of
// the X display as a PNG (used by scripts/screenshot.sh under Xvfb).
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fputs("usage: vyx_screen_grab FILE.png [DELAY_MS]\n", stderr);
    return 2;
  }
  const QString file = QString::fromLocal8Bit(argv[1]);
  const int delay = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
  int rc = 1;
  QTimer::singleShot(delay, [&] {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->grabWindow(0).save(file, "PNG")) rc = 0;
    QGuiApplication::quit();
  });
  app.exec();
  if (rc != 0) std::fprintf(stderr, "vyx_screen_grab: cannot save %s\n", argv[1]);
  return rc;
}
