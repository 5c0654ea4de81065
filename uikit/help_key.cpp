/*
 * Binds F1 to a help panel through a shortcut that the window owns and that goes with it.
 */
#include "uikit/help_key.h"

#include <QShortcut>
#include <QWidget>

#include "uikit/dialog_context.h"

namespace vyx {

void AddHelpKey(QWidget& window, DialogContext& m, int panel) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
  QObject::connect(key, &QShortcut::activated, &window, [&m, panel] { m.ShowHelp(panel); });
}

}  // namespace vyx
