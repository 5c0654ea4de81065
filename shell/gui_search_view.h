// The main window's side of a running search (SearchView): the hooks the
// search threads call are carried out by the GUI thread. The two state
// lines are coalesced: however fast the walk or a comparison goes, at most
// one update of each waits in the event queue.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <mutex>
#include <string>

#include "records/search_view.h"

namespace vyx {

struct MainContext;
class ResultsFolder;

class GuiSearchView final : public SearchView {
 public:
  // window runs the calls; m and folder must live as long as window.
  GuiSearchView(QWidget& window, MainContext& m, ResultsFolder& folder);

  void ShowCurrentDrive(std::string_view drive) override;
  void ShowSearchMask(std::string_view mask) override;
  void ShowSecondState(std::string_view text) override;
  void SetCounterLabels(std::string_view third, std::string_view fourth) override;
  void SetMainCounterLabels(std::string_view first, std::string_view second) override;
  void SetCountersLook(CountersLook look) override;
  void RefreshCounters() override;
  void SearchStarted() override;
  void SearchEnded() override;
  bool DetailsViewOpen() const override;
  void AddFoundFile(const FileJob& job) override;
  void DisableListOutputButtons() override;
  // With the folder box on, the item goes into the results folder (in the
  // calling thread: the folder is safe to use from any).
  void AddToResultsFolder(std::string_view dos_name, std::string_view host_path) override;
  void Beep(unsigned hz, unsigned ms) override;

 private:
  // Runs f in the GUI thread: at once when called there, else queued.
  template <typename F>
  void InGui(F f);

  // The latest text for a state line, and whether its update is queued.
  struct StateLine {
    std::mutex mutex;
    std::string text;  // under mutex
    std::atomic<bool> posted{false};
  };
  // Shows text in label through line: queues one update unless one waits.
  void ShowLatest(StateLine& line, QLabel* label, std::string_view text);

  QPointer<QWidget> window_;
  MainContext& m_;
  ResultsFolder& folder_;
  StateLine search_state_;  // hwndSearchStateTxt
  StateLine second_state_;  // hwndFileCompStateTxt
};

}  // namespace vyx
