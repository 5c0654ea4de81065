/*
 * Builds the main window around one search session, runs its start and shutdown, and restores and
 * saves its place on screen. The constructor makes the client area, the menu and then the context
 * that refers to both; session services, view, help, control state and connections come after it.
 * Menu choices and Enter in a request field both go through Command. The destructor sets the stop
 * flags, waits for the running work and only then detaches the view. Placement works with the
 * whole frame, whose margins may become known only after the window is shown.
 */
#include "shell/main_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMargins>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "compare/comparison_modes.h"
#include "dirtools/dir_search.h"
#include "maintenance/system_services.h"
#include "platform/desktop_open.h"
#include "platform/desktop_port.h"
#include "presentation/results_folder.h"
#include "presentation/ui/clipboard_viewer.h"
#include "presentation/ui/details_view.h"
#include "print/ui/print_commands.h"
#include "resources/resource_library.h"
#include "search/search_driver.h"
#include "settings/metacharacters.h"
#include "settings/profile_access.h"
#include "settings/profile_settings.h"
#include "settings/profile_working_options.h"
#include "shell/control_enabling.h"
#include "shell/control_ids.h"
#include "shell/counters.h"
#include "shell/create_controls.h"
#include "shell/drive_list.h"
#include "shell/exit_checks.h"
#include "shell/gui_search_view.h"
#include "shell/help_library.h"
#include "shell/help_window.h"
#include "shell/list_font.h"
#include "shell/main_client.h"
#include "shell/main_context.h"
#include "shell/main_input_hook.h"
#include "shell/main_menu.h"
#include "shell/output_list_view.h"
#include "shell/path_history.h"
#include "shell/program_images.h"
#include "shell/request_persistence.h"
#include "shell/undo_command.h"
#include "text/replacement_run.h"
#include "text/ui/string_fields.h"
#include "text/undo_recorder.h"
#include "uikit/bubble_help.h"
#include "uikit/keyboard_focus.h"
#include "uikit/place_dialog.h"
#include "uikit/text_field_user.h"

namespace vyx {

MainWindow::MainWindow(Profile& profile, QWidget* parent) : QMainWindow(parent), profile_(profile) {
  ShowKeyboardFocus();  // every control of the program shows the keyboard focus
  // An empty resource string falls back to the built-in title.
  const std::string title = LoadResString(614);
  setWindowTitle(title.empty() ? QStringLiteral("VYX V7.5c") : QString::fromStdString(title));
  setWindowIcon(ProgramIcon(1));

  iReboot = 0;
  client_ = new MainClient(LayoutUnits::ForFont(QApplication::font()), this);
  setCentralWidget(client_);
  CreateControls(*client_, session_.output);
  client_->controls().hwndOutputLbox->SetListFont(LoadListFont(profile_));
  // The dispatcher is only stored here; it runs when an item is chosen, by which time the context
  // below exists.
  menu_ = std::make_unique<MainMenu>(*menuBar(), [this](int id) { Command(id); });
  // Needs the controls placed and the menu filled, since it measures both.
  FitDesignSize();
  context_ = std::make_unique<MainContext>(session_, profile_, tools_, *client_, *menu_);

  // The request records from the profile.
  session_.state.options = LoadWorkingOptions(profile_);
  // The size, date and 8.3 criteria start off in every run: one confirmed
  // in an earlier run would filter searches unseen.
  ShowBubbleHelp(session_.state.options.bubble_help != 0);
  session_.config_sys_setting = ReadString(profile_, profile_keys::kConfigSysName);
  // Negative limits are raised to 0 before the cast; -1 would otherwise become 4294967295.
  EnsureFileHandles(static_cast<uint32_t>(std::max(session_.state.options.threads_limit, 0)));
  EnsureMetaCharactersLoaded(profile_, session_.metacharacters);
  session_.confirm_replacement_run = ReplacementConfirmation(session_);
  undo_ = InstallWindowUndo(session_, profile_);
  InstallComparisonModes(session_);
  // The context takes its own copies, so this must follow the loading of the metacharacters.
  context_->start_of_line = session_.metacharacters[MetaRole::StartOfLine];
  context_->end_of_line = session_.metacharacters[MetaRole::EndOfLine];

  // The results folder: made and finished around searches and tools,
  // shown with the desktop's file manager; the directory search of
  // "Dirs only".
  folder_ = std::make_unique<ResultsFolder>(tools_);
  folder_->SetOpener([](const std::string& directory) { OpenWithDesktop(directory); });
  InstallResultsFolder(session_, *folder_, profile_);
  InstallDirectorySearch(session_, tools_);

  print_ = std::make_unique<PrintCommands>(*context_);
  view_ = std::make_unique<GuiSearchView>(*this, *context_, *folder_);
  // The session gets a plain pointer while view_ keeps the ownership, so the destructor has to
  // clear it before the view goes.
  session_.SetView(view_.get());
  CreateHelp();

  // Runs before the connecting calls below, so the changes made while filling the controls do not
  // reach connections that those calls make.
  InitialControlState();
  menu_->Enable(ids::kMenuUndoReplacement, UndoAvailable(session_));
  ConnectNotifications();
  ConnectDetailsSync();
  ConnectButtons();
  FillFocusRing();
  hook_ = new MainInputHook(*this, ring_, this);
  // Installed on the application because key events go to the focused control, not to the window;
  // the hook itself picks out this window's keys.
  qApp->installEventFilter(hook_);

  FollowBubbleHelp();

  counter_timer_.setInterval(kCounterTimerMs);
  connect(&counter_timer_, &QTimer::timeout, this, [this] {
    // The timer keeps running for the window's life, and a tick outside search state 1 does
    // nothing.
    if (session_.state.iSearchState == 1) ShowCounters(*context_);
  });
  counter_timer_.start();
}

// The balloons over the window's controls follow the "BubbleHelp" option
// (the working options dialog switches it).
void MainWindow::FollowBubbleHelp() {
  if (session_.state.options.bubble_help == 1) {
    BubbleHelp::Start(*this);
  } else {
    BubbleHelp::Stop(*this);
  }
}

MainWindow::~MainWindow() {
  // The controls outlive the records their notifications go to (a field
  // losing the focus as the window closes must not read into them).
  for (QObject* control : client_->findChildren<QObject*>()) QObject::disconnect(control, nullptr, this, nullptr);
  BubbleHelp::Stop(*this);
  // The context's plain pointer is cleared before the view it points to is destroyed.
  context_->details_view = nullptr;
  details_.reset();
  clipboard_.reset();
  qApp->removeEventFilter(hook_);
  // The flag goes up before the join, so the thread can end early instead of the window waiting
  // for all of its work. The joinable test covers a thread that was not started or was already
  // joined.
  tools_.folder_stop = true;
  if (folder_->fill_thread.joinable()) folder_->fill_thread.join();
  // The same order for the search: ask it to stop, wait until it has ended, and only then take
  // away the view it reports to.
  session_.state.stop.SetAll();
  WaitForSearch(session_);
  session_.SetView(nullptr);
  DestroyHelp();
}

MainControls& MainWindow::controls() { return client_->controls(); }

// Sets plain defaults first, then restores the saved request over them, and last derives the
// states that depend on it. Moving the restore up would let the defaults overwrite what it brought
// back. The context must exist.
void MainWindow::InitialControlState() {
  MainContext& m = *context_;
  MainControls& c = m.c;
  // The list type is spelled out because a combo box and push buttons give the compiler no common
  // type to deduce.
  for (QWidget* w : std::initializer_list<QWidget*>{c.hwndEnvComboBox, c.hwndCommandPushButton, c.hwndExecPushButton,
                                                    c.hwndSearchPushButton, c.hwndDeletePushButton,
                                                    c.hwndPrintPushButton, c.hwndEditPushButton}) {
    w->setEnabled(false);
  }
  EnableStringOptions(m, 0, false);
  c.hwndExclSearchCheckBox->setEnabled(true);
  for (QCheckBox* box : {c.hwndDirSearchCheckBox, c.hwndSpezDirOnlyCheckBox, c.hwndExclSearchCheckBox,
                         c.hwndPatCaseCheckBox, c.hwndAllCheckBox, c.hwndWordCheckBox, c.hwndEnvCheckBox,
                         c.hwndAllDrivesSelectCheckBox}) {
    box->setChecked(false);
  }
  c.hwndActualDriveTextField->setText(QString());

  session_.output.SetListBoxIndex(0);
  session_.state.ulThreadCount = 0;
  session_.state.ulThreadStopCount = 0;
  tools_.ulPrintThreadCount = 0;
  FillDriveList(m);

  SearchState& st = session_.state;
  // These flags are cleared to agree with the boxes unchecked above, before the restore may change
  // either.
  st.iEnv = 0;
  st.iDirSearch = 0;
  st.iSpezDirOnly = 0;
  session_.output.SetLBReverseState(0);
  tools_.sTerminatePrintThread = 0;
  c.hwndGeneratePushButton->setEnabled(false);
  c.hwndPrintListboxPushButton->setEnabled(false);

  RestoreRequest(m);
  // Follows the restore, so that string 0 is read from the fields as they stand after it.
  ReadTextString(m, 0, m.String1Fields());
  UpdateExcludeBox(m);

  c.hwndSearchTxt->setText(QStringLiteral("Files:"));
  c.hwndActionTxt->setText(QStringLiteral("Found:"));
  ResetCounters(m);
  ApplyCountersLook(m, CountersLook::Idle);
  UpdateMenuChecks(m);
  // The button was disabled at the start; the selection is looked at only now, after the drive
  // list was filled and the request restored. With no drive selected it stays disabled.
  c.hwndSearchPushButton->setEnabled(!c.hwndDrivesLbox->selectedItems().isEmpty());
}

void MainWindow::FillFocusRing() {
  MainControls& c = controls();
  // The order of this list is the order given to the ring; the drive list is not in it. The path
  // box is named a second time, together with the callback that stores the path in the history.
  ring_.SetRing(
      {c.hwndPathPushButton,      c.hwndPathCB,               c.hwndDosPatEfield,       c.hwndDosPatDlgPushButton,
       c.hwndSearchCritEfield,    c.hwndTxtStrDlgPushButton1, c.hwndRplTxtEfield,       c.hwndTxtStrDlgPushButton2,
       c.hwndDirSearchCheckBox,   c.hwndSpezDirOnlyCheckBox,  c.hwndExclSearchCheckBox, c.hwndEnvCheckBox,
       c.hwndEnvComboBox,         c.hwndIconSelectCheckBox,   c.hwndWPSFolderCheckBox,  c.hwndAllDrivesSelectCheckBox,
       c.hwndPatCaseCheckBox,     c.hwndWordCheckBox,         c.hwndHexCheckBox,        c.hwndAllCheckBox,
       c.hwndSpezCharCheckBox,    c.hwndNotCheckBox,          c.hwndOutputLbox,         c.hwndSearchPushButton,
       c.hwndEditPushButton,      c.hwndExecPushButton,       c.hwndDeletePushButton,   c.hwndCommandPushButton,
       c.hwndPrintPushButton,     c.hwndReversePushButton,    c.hwndMemoryPushButton,   c.hwndWpsPushButton,
       c.hwndCancelPushButton,    c.hwndGeneratePushButton,   c.hwndPrintListboxPushButton,
       c.hwndSaveListboxPushButton, c.hwndClipPushButton,     c.hwndContPushButton,     c.hwndDirSizePushButton,
       c.hwndDelDirPushButton,    c.hwndRebootPushButton,     c.hwndBigCheckBox},
      c.hwndPathCB, [this] { StorePathInHistory(*context_); });
  // Enter in a field of the request starts the search, as the Search button does.
  ring_.SetEnterAction({c.hwndPathCB, c.hwndDosPatEfield, c.hwndSearchCritEfield, c.hwndRplTxtEfield}, [this] {
    // Command does not go through the button, so the button's state is checked here; otherwise
    // Enter would start a search while the button is disabled.
    if (controls().hwndSearchPushButton->isEnabled()) Command(ids::kSearchPushButton);
  });
}

// A library that is not found and one that cannot be read end alike: a message, a grey menu item
// and a null help_. The menu must exist before this runs.
void MainWindow::CreateHelp() {
  const std::string path = FindHelpLibrary();
  std::optional<HelpLibrary> library = path.empty() ? std::nullopt : HelpLibrary::Read(path);
  if (!library) {
    Desktop().Ask(LoadResString(609), LoadResString(604), Buttons::Ok);
    menu_->Enable(ids::kMenuHelp, false);  // nothing to show: the item says so by being grey
    return;
  }
  help_ = new HelpWindow(std::move(*library), this);
}

HelpWindow* MainWindow::helpWindow() const { return help_.data(); }

void MainWindow::ShowHelp(int panel) {
  // Without a library this stays silent, as the message was already shown at the start.
  if (!help_) return;
  // Tries the wanted panel, then the main panel; the message below appears only if both fail.
  if (help_->ShowPanel(panel) || help_->ShowPanel(ids::kHelpMainPanel)) return;
  Desktop().Ask(LoadResString(607), LoadResString(606), Buttons::Ok);
}

void MainWindow::DestroyHelp() {
  // Deletes the window now, while this window's members still exist, rather than leaving it to
  // Qt's later cleanup of children.
  if (help_) delete help_.data();
}

void MainWindow::FitDesignSize() {
  // The units grow until every control fits beside its neighbours; the
  // designed client area below the menu is then the window's smallest size.
  client_->FitUnitsToControls();
  const QSize client = client_->DesignSize();
  const QSize design(client.width(), client.height() + menuBar()->sizeHint().height());
  // The minimum may not exceed the screen: a design of 900 by 800 on an available area of 1024 by
  // 768 gives 900 by 768.
  setMinimumSize(design.boundedTo(AvailableArea().size()));
  client_->LayoutControls();
}

QRect MainWindow::AvailableArea() const {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // The fixed rectangle stands in when Qt reports no screen, so callers get a usable area in
  // either case.
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void MainWindow::RestorePlace() {
  const LayoutUnits& u = client_->units();
  const SwpRecord swp = LoadWindowPos(profile_, DialogFontMetrics{u.average_char_width(), u.char_height()});
  const QRect area = AvailableArea();
  const QMargins frame = FrameMargins();
  // The room for the inner window is the available area less the frame, but at least the minimum
  // size. This also keeps the upper bounds below from falling under the lower ones, which
  // std::clamp requires.
  const QSize room(std::max(minimumWidth(), area.width() - frame.left() - frame.right()),
                   std::max(minimumHeight(), area.height() - frame.top() - frame.bottom()));
  // With a minimum of 600 and room for 1000, a stored width of 300 becomes 600 and one of 1500
  // becomes 1000.
  const int width = std::clamp(swp.cx, minimumWidth(), room.width());
  const int height = std::clamp(swp.cy, minimumHeight(), room.height());
  resize(width, height);
  // The stored y counts from the bottom of the screen to the frame's bottom
  // edge; the whole frame, title bar included, stays on screen.
  const QSize framed(width + frame.left() + frame.right(), height + frame.top() + frame.bottom());
  // QRect::bottom is the last row inside, hence the + 1. With an area of 768 rows from 0, a stored
  // y of 100 and a framed height of 500, the top is 768 - 100 - 500 = 168.
  const QRect wanted(QPoint(area.left() + swp.x, area.bottom() + 1 - swp.y - framed.height()), framed);
  move(KeepOnScreen(wanted, area));
  // The margins used above may still be zero before the window is shown, so the check is armed
  // again for when the frame is known.
  frame_checked_ = false;
}

QMargins MainWindow::FrameMargins() const {
  const QRect frame = frameGeometry();
  const QRect inner = geometry();
  // Both right edges, and both bottom edges, are inclusive in QRect, so their differences need no
  // correction by one.
  return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                  frame.bottom() - inner.bottom());
}

void MainWindow::CheckFrameOnScreen() {
  // The window manager adds the frame after the window is shown; once it
  // is known, the window moves so that all of it is on screen.
  if (frame_checked_ || !isVisible() || FrameMargins().isNull()) return;
  // Set before moving, because the move raises another Move event that leads back here. The
  // correction thus happens once, and the user may later push the window partly off screen.
  frame_checked_ = true;
  const QPoint at = KeepOnScreen(frameGeometry(), AvailableArea());
  if (at != frameGeometry().topLeft()) move(at);
}

bool MainWindow::event(QEvent* event) {
  // The base class does its work first and its result is returned unchanged; the frame check only
  // looks on. Several event kinds trigger it because the frame can become known at different
  // moments.
  const bool handled = QMainWindow::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
      CheckFrameOnScreen();
      break;
    default:
      break;
  }
  return handled;
}

void MainWindow::SavePlace() {
  const QRect area = AvailableArea();
  const QRect frame = frameGeometry();
  SwpRecord swp;
  // The size is stored without the frame but the position with it, matching RestorePlace, which
  // resizes the inner window and then adds the margins.
  swp.cx = width();
  swp.cy = height();
  swp.x = frame.x() - area.left();
  // The inverse of the conversion in RestorePlace: a frame ending at row 667 in an area ending at
  // row 767 stores 100.
  swp.y = area.bottom() - frame.bottom();
  SaveWindowPos(profile_, swp);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Once the exit has been agreed, a further close is accepted without asking again or emitting
  // exited twice.
  if (exit_done_) {
    event->accept();
    return;
  }
  // The exit checks run only if closing is enabled, so a close during a search is refused without
  // any questions. Any result other than 1 keeps the window open.
  if (!context_->close_enabled || ExitChecks(*this) != 1) {
    event->ignore();
    return;
  }
  // Set before the signal, so that a slot that closes the window again takes the early return
  // above.
  exit_done_ = true;
  event->accept();
  emit exited();
}

}  // namespace vyx
