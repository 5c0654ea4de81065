// The job properties of a queue's driver (paper, orientation, margins),
// edited with Qt's page setup dialog for the queue's printer and kept by
// the printing system for the prints that follow.
#pragma once

#include <string_view>

class QWidget;

namespace vyx {

class QtPrintBackend;

// 1 when the user changed and accepted them, 0 otherwise ("Wrong printer
// parameters." when the queue has no printer to set up).
int RunJobPropertiesDialog(QWidget& owner, QtPrintBackend& backend, std::string_view queue);

}  // namespace vyx
