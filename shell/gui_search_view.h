// The main window's side of a running search (SearchView): the hooks the
// search threads call are carried out by the GUI thread. The state line
// with the directory being searched is coalesced: however fast the walk
// goes, at most one update waits in the event queue.
#pragma once

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <mutex>
#include <string>

#include "search/search_view.h"

namespace vyx {

struct MainContext;

class GuiSearchView final : public SearchView {
 public:
  // window runs the calls; m must live as long as window.
  GuiSearchView(QWidget& window, MainContext& m);

  void ShowCurrentDrive(std::string_view drive) override;
  void ShowSearchMask(std::string_view mask) override;
  void SetCounterLabels(std::string_view third, std::string_view fourth) override;
  void SetCountersLook(CountersLook look) override;
  void RefreshCounters() override;
  void SearchStarted() override;
  void SearchEnded() override;
  void Beep(unsigned hz, unsigned ms) override;

 private:
  // Runs f in the GUI thread: at once when called there, else queued.
  template <typename F>
  void InGui(F f);

  QPointer<QWidget> window_;
  MainContext& m_;
  std::mutex mask_mutex_;
  std::string mask_;                      // latest search mask, under mask_mutex_
  std::atomic<bool> mask_posted_{false};  // an update of the state line is queued
};

}  // namespace vyx
