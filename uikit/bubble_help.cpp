#include "uikit/bubble_help.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QToolTip>

namespace vyx {
namespace {

// Swallows every tool tip request while bubble help is off.
class BubbleHelpFilter final : public QObject {
 public:
  bool on = true;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!on && event->type() == QEvent::ToolTip) return true;
    return QObject::eventFilter(watched, event);
  }
};

BubbleHelpFilter* Filter() {
  static BubbleHelpFilter* filter = [] {
    auto* f = new BubbleHelpFilter;
    f->setParent(qApp);  // lives as long as the application
    qApp->installEventFilter(f);
    return f;
  }();
  return filter;
}

}  // namespace

void ShowBubbleHelp(bool on) {
  Filter()->on = on;
  if (!on) QToolTip::hideText();
}

bool BubbleHelpShown() { return Filter()->on; }

}  // namespace vyx
