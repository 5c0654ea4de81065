// Hides the window that calls a standard dialog while the dialog runs and
// shows it again afterwards. A dialog that is itself running modally is
// left visible: hiding it would end it.
#pragma once

#include <QPointer>
#include <QWidget>

namespace vyx {

class HiddenOwner {
 public:
  explicit HiddenOwner(QWidget& owner);
  ~HiddenOwner();
  HiddenOwner(const HiddenOwner&) = delete;
  HiddenOwner& operator=(const HiddenOwner&) = delete;

 private:
  QPointer<QWidget> owner_;
  bool hidden_ = false;
};

}  // namespace vyx
