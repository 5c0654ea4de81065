/*
 * Hides a top-level window for the length of a scope.
 */
#include "uikit/owner_hiding.h"

#include <QDialog>

namespace vyx {

HiddenOwner::HiddenOwner(QWidget& owner) : owner_(owner.window()) {
  // A dialog stays visible, because hiding one ends its exec() loop.
  if (qobject_cast<QDialog*>(owner_.data()) || !owner_->isVisible()) return;
  owner_->hide();
  hidden_ = true;
}

HiddenOwner::~HiddenOwner() {
  if (hidden_ && owner_) owner_->show();
}

}  // namespace vyx
