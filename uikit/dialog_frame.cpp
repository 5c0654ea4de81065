#include "uikit/dialog_frame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace vyx {

int TitleBarWidth(const QString& title) {
  // The window manager's title font is not known here: the application's
  // font in bold (as most title bars draw it) stands for it.
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The icon at the left, the close button and the margins: about six
  // line heights.
  return metrics.horizontalAdvance(title) + 6 * metrics.height();
}

void FitDialogFrame(QWidget& window) {
  constexpr Qt::WindowFlags kDialogFrame =
      Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (window.windowFlags() != kDialogFrame) {
    const bool visible = window.isVisible();
    window.setWindowFlags(kDialogFrame);  // hides a shown window
    if (visible) window.show();
  }
  const int needed = TitleBarWidth(window.windowTitle());
  if (window.maximumWidth() < needed) window.setMaximumWidth(needed);
  window.setMinimumWidth(std::max(window.minimumWidth(), needed));
  if (window.width() < needed) window.resize(needed, window.height());
}

}  // namespace vyx
