// The main window: a frame with the menu whose client area holds the search
// request, the output list, the counters and the push buttons. It owns the
// search session and every record of the request for the program's run,
// turns menu commands, push buttons and control notifications into the
// actions of the program, refreshes the counters every 2 s while a search
// runs, and keeps its own keyboard focus ring.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <cstddef>
#include <memory>
#include <optional>

#include "records/tool_activity.h"
#include "search/search_session.h"
#include "shell/focus_ring.h"

namespace vyx {

class ClipboardViewer;
class DetailsView;
class GuiSearchView;
class HelpWindow;
class KillerControl;
class MainClient;
class MainInputHook;
class MainMenu;
class PrintCommands;
class Profile;
class ResultsFolder;
class UndoRecorder;
struct MainContext;
struct MainControls;

class MainWindow final : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kCounterTimerMs = 2000;  // timer 4

  // Creates the window with its controls and records and restores the
  // request from profile, which must outlive the window.
  explicit MainWindow(Profile& profile, QWidget* parent = nullptr);
  // Stops any running search and waits for its thread before going away.
  ~MainWindow() override;

  MainContext& context() { return *context_; }
  MainControls& controls();
  SearchSession& session() { return session_; }
  ToolActivity& tools() { return tools_; }
  MainMenu& menu() { return *menu_; }
  FocusRing& focusRing() { return ring_; }
  PrintCommands& printing() { return *print_; }
  Profile& profile() { return profile_; }
  // The desktop results folder of live filling and of the Fill command.
  ResultsFolder& resultsFolder() { return *folder_; }

  // A menu command or push button by id (ids below 1000 are menu items).
  void Command(int id);

  // Sizes and places the window from "WindowPos" (first start: 380 x 230
  // layout units at the lower left corner of the screen), with the whole
  // frame on the screen.
  void RestorePlace();
  // Saves the frame's place and size under "WindowPos".
  void SavePlace();

  // The screen area windows may take.
  QRect AvailableArea() const;

  // 1: restart the system when the program has ended.
  int iReboot = 0;

  // True once the exit checks have let the window close.
  bool exitDone() const { return exit_done_; }

 signals:
  // The exit checks have passed: the program ends, whatever other windows
  // of it are still open or hidden.
  void exited();

 public:

  // The help window, or nullptr when there is no help library.
  HelpWindow* helpWindow() const;
  // Shows a help panel (the main panel when the id has none).
  void ShowHelp(int panel);
  // Closes and forgets the help window.
  void DestroyHelp();

  // Stops timer 4 (the program is ending).
  void StopCounterTimer() { counter_timer_.stop(); }

  // The details view and the clipboard viewer, once made (else nullptr).
  DetailsView* detailsView() const { return details_.get(); }
  ClipboardViewer* clipboardViewer() const { return clipboard_.get(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void CreateHelp();
  void FitDesignSize();
  QMargins FrameMargins() const;
  void CheckFrameOnScreen();
  void InitialControlState();
  void FillFocusRing();
  void FollowBubbleHelp();
  void ConnectNotifications();
  void ConnectButtons();
  void CollectRequest();
  void SearchCommand();
  void CancelCommand();
  void ExitCommand();
  void RebootCommand();
  void ShowSystemInfo();
  void ReverseCommand();
  void SelectedLineCommand(int id);
  bool RefuseWhileReversed();
  void FillFolderCommand();
  void FillFolderEnded();
  void ApplicationKillerCommand();
  // The result views (main_window_views.cpp).
  void DetailsCommand();
  void ClipboardCommand();
  void SaveListCommand();
  void ConnectDetailsSync();

  Profile& profile_;
  ToolActivity tools_;
  SearchSession session_;
  std::unique_ptr<UndoRecorder> undo_;  // keeps the originals of the replacement runs (session_.undo)
  std::unique_ptr<ResultsFolder> folder_;
  MainClient* client_ = nullptr;
  std::unique_ptr<MainMenu> menu_;
  std::unique_ptr<MainContext> context_;
  std::unique_ptr<GuiSearchView> view_;
  std::unique_ptr<PrintCommands> print_;  // goes (waiting for its print threads) before the records it prints from
  FocusRing ring_;
  MainInputHook* hook_ = nullptr;
  QTimer counter_timer_;
  QPointer<HelpWindow> help_;
  KillerControl* killer_ = nullptr;  // the application killer, from its first start
  std::unique_ptr<DetailsView> details_;
  std::unique_ptr<ClipboardViewer> clipboard_;
  // The output list line the details view shows selected: a selection of
  // that line does not go back to the view.
  std::optional<std::size_t> details_synced_row_;
  bool exit_done_ = false;
  bool frame_checked_ = false;  // the frame has been seen and kept on screen
};

}  // namespace vyx
