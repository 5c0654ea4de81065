#include "maintenance/ui/killer_control.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QStyleHints>

#include <utility>

#include "maintenance/application_killer.h"

namespace vyx {

KillerControl::KillerControl(QWidget& main_window) : QObject(&main_window), main_window_(&main_window) {}

KillerControl::~KillerControl() {
  // The hook's thread may post until the hook is gone: close it while this
  // object can still take the post.
  if (killer_) killer_->Close();
}

void KillerControl::Start() {
  if (!killer_) {
    KillerHost host;
    // The window id is an X window only on the X11 platform; elsewhere the
    // killer has no window of the program's to spare.
    if (main_window_ && QGuiApplication::platformName() == QLatin1String("xcb")) {
      host.main_window = static_cast<unsigned long>(main_window_->winId());
    }
    const QStyleHints* hints = QGuiApplication::styleHints();
    host.double_click_ms = static_cast<unsigned>(hints->mouseDoubleClickInterval());
    host.double_click_distance = static_cast<unsigned>(hints->mouseDoubleClickDistance());
    host.post_stop = [this] { QMetaObject::invokeMethod(this, [this] { emit stopMessage(); }, Qt::QueuedConnection); };
    killer_ = std::make_unique<ApplicationKiller>(std::move(host));
  }
  killer_->Start();
}

void KillerControl::StopMessage() {
  if (killer_) killer_->StopMessage();
}

bool KillerControl::Active() const { return killer_ && killer_->Active(); }

}  // namespace vyx
