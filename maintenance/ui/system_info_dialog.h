// The system information window (template 121): the memory figures,
// refreshed every second (or at the interval the user applies), the size of
// the swap space, refreshed every two seconds, the memory page size and the
// system version. Modeless; the main window makes it once and re-shows it.
#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>
#include <string>

#include "platform/memory_info.h"

class QLabel;
class QLineEdit;

namespace vyx {

class DialogContext;
class SwapSpace;

class SystemInfoDialog final : public QDialog {
  Q_OBJECT
 public:
  // Item ids.
  static constexpr int kTotalPhysical = 20010;
  static constexpr int kTotalResident = 20011;
  static constexpr int kTotalAvailable = 20012;
  static constexpr int kMaxPrivate = 20013;
  static constexpr int kMaxShared = 20014;
  static constexpr int kIntervalField = 20016;
  static constexpr int kApplyButton = 20017;
  static constexpr int kCloseButton = 20018;
  static constexpr int kVersion = 20019;
  static constexpr int kPageSize = 20020;
  static constexpr int kSwapSize = 20023;
  static constexpr int kHelpPanel = 121;  // F1

  static constexpr int kSwapTimerMs = 2000;  // timer 1

  // Finds the swap space and, when it is known, fills every figure and
  // starts both timers; otherwise (after the messages) the window stays
  // empty. proc_root: where /proc is (a fixture directory in tests). m must
  // outlive the window. Centred over owner.
  SystemInfoDialog(DialogContext& m, QWidget& owner, std::string proc_root = kProcRoot);
  ~SystemInfoDialog() override;

  // Apply: the field's number of milliseconds becomes the refresh interval
  // of the memory figures (kept for the next window too); a value that is
  // no positive number is refused and the field shows the interval in force.
  void ApplyInterval();

  // Close (and closing the window): the timers stop, the window hides and
  // is deleted when control returns to the event loop.
  void reject() override;

  const QTimer& memoryTimer() const { return memory_timer_; }
  const QTimer& swapTimer() const { return swap_timer_; }

 private:
  void BuildControls();
  void RefreshMemory();
  void RefreshSwap();

  DialogContext& m_;
  std::string proc_root_;
  std::unique_ptr<SwapSpace> swap_;
  QTimer memory_timer_;  // timer 0
  QTimer swap_timer_;    // timer 1
  QLabel* figures_[5] = {};
  QLabel* version_ = nullptr;
  QLabel* page_size_ = nullptr;
  QLabel* swap_size_ = nullptr;
  QLineEdit* interval_ = nullptr;
};

}  // namespace vyx
