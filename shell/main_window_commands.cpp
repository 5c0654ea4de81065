// The main window's commands: menu items, push buttons and the
// notifications of its controls.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "commands/open_entry.h"
#include "commands/ui/batch_defaults_dialog.h"
#include "commands/ui/batch_file_dialog.h"
#include "commands/ui/command_context_of.h"
#include "commands/ui/command_executor_dialog.h"
#include "commands/ui/editor_settings_dialog.h"
#include "compare/ui/duplicate_finder_dialog.h"
#include "dirtools/ui/dir_deleter_dialog.h"
#include "dirtools/ui/dir_report_dialog.h"
#include "maintenance/ui/config_sys_dialog.h"
#include "maintenance/ui/killer_control.h"
#include "maintenance/ui/system_info_dialog.h"
#include "platform/ascii_upper.h"
#include "platform/desktop_port.h"
#include "presentation/folder_fill.h"
#include "presentation/results_folder.h"
#include "presentation/ui/details_view.h"
#include "presentation/ui/folder_settings_dialog.h"
#include "presentation/ui/search_criteria_dialog.h"
#include "print/ui/print_commands.h"
#include "resources/resource_library.h"
#include "results/search_report.h"
#include "search/search_driver.h"
#include "search/ui/attributes_dialog.h"
#include "search/ui/extreme_dialog.h"
#include "search/ui/patterns_dialog.h"
#include "settings/common_routines.h"
#include "settings/ui/working_options_dialog.h"
#include "shell/control_enabling.h"
#include "shell/control_ids.h"
#include "shell/create_controls.h"
#include "shell/drive_list.h"
#include "shell/exit_checks.h"
#include "shell/list_font.h"
#include "shell/main_client.h"
#include "shell/main_context.h"
#include "shell/main_window.h"
#include "shell/output_list_view.h"
#include "shell/path_history.h"
#include "shell/product_info_dialog.h"
#include "shell/request_modes.h"
#include "shell/undo_command.h"
#include "text/ui/metacharacter_dialog.h"
#include "text/ui/string_fields.h"
#include "text/ui/text_strings_dialog.h"
#include "uikit/display_text.h"
#include "uikit/help_key.h"

namespace vyx {

// Push buttons arrive here through ConnectButtons, and as the method is public, other code may
// call it with the same ids. The dialogs are local objects run with exec(), which returns once the
// dialog is closed, so a line after it already sees what the dialog changed. An id without a case
// is ignored.
void MainWindow::Command(int id) {
  switch (id) {
    case ids::kMenuHelp: ShowHelp(ControlId(QApplication::focusWidget())); return;
    case ids::kMenuProductInfo: {
      ProductInfoDialog dialog(*this);
      AddHelpKey(dialog, *context_, ProductInfoDialog::kHelpPanel);
      dialog.exec();
      return;
    }
    case ids::kMenuExit: ExitCommand(); return;
    case ids::kMenuUndoReplacement: UndoLastReplacement(*context_); return;
    case ids::kSearchPushButton: SearchCommand(); return;
    case ids::kCancelPushButton: CancelCommand(); return;
    case ids::kReversePushButton: ReverseCommand(); return;
    case ids::kRebootPushButton: RebootCommand(); return;
    // The history takes the path only when ChoosePath returns true; otherwise it stays as it was.
    case ids::kPathPushButton:
      if (ChoosePath(*context_)) StorePathInHistory(*context_);
      return;
    // These five share the checks on the selected line, so the id is passed on and tells them
    // apart after those checks.
    case ids::kEditPushButton:
    case ids::kExecPushButton:
    case ids::kDeletePushButton:
    case ids::kPrintPushButton:
    case ids::kCommandPushButton: SelectedLineCommand(id); return;
    case ids::kPrintListboxPushButton: print_->PrintList(); return;
    case ids::kContPushButton: DetailsCommand(); return;
    case ids::kClipPushButton: ClipboardCommand(); return;
    case ids::kSaveListboxPushButton: SaveListCommand(); return;
    case ids::kWpsPushButton: FillFolderCommand(); return;
    case ids::kDirSizePushButton: {
      DirReportDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    case ids::kDelDirPushButton: {
      DirDeleterDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    case ids::kMenuFolderPath: {
      FolderSettingsDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    case ids::kMenuTextStrings:
    case ids::kTxtStrDlgPushButton1:
    case ids::kTxtStrDlgPushButton2: {
      TextStringsDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    case ids::kMenuMetaCharacters: {
      MetaCharacterDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    case ids::kMenuDuplicates: {
      DuplicateFinderDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    case ids::kMenuKiller: ApplicationKillerCommand(); return;
    case ids::kMenuCriteria: {
      SearchCriteriaDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    case ids::kMenuPatterns:
    case ids::kDosPatDlgPushButton: {
      PatternsDialog dialog(*context_, *this);
      dialog.exec();
      UpdateExcludeBox(*context_);  // further patterns count as a given pattern
      return;
    }
    case ids::kMenuAttributes: {
      AttributesDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    case ids::kMenuExtremes: {
      ExtremeDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    case ids::kMenuWorkingOptions: {
      WorkingOptionsDialog dialog(*context_);
      dialog.exec();
      // Called however the dialog was closed: the result of exec() is not looked at.
      FollowBubbleHelp();
      return;
    }
    case ids::kMenuConfigSysCheck: {
      ConfigSysDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    case ids::kMemoryPushButton: ShowSystemInfo(); return;
    case ids::kMenuEditorSettings: {
      EditorSettingsDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    case ids::kMenuBatchFileName: {
      BatchDefaultsDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    case ids::kGeneratePushButton: {
      BatchFileDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    case ids::kMenuListFont: ChooseListFont(*context_); return;
    default:
      // The dialogs and tools of the other commands are added with those tools.
      return;
  }
}

// Copies the request from the controls into the session's records, so that a search works from
// what the window shows when it starts. The click handlers of ConnectNotifications write some of
// the same fields, but Qt does not send clicked when code changes a box with setChecked(); reading
// the boxes again here covers that case.
void MainWindow::CollectRequest() {
  MainContext& m = *context_;
  MainControls& c = m.c;
  SearchState& st = session_.state;
  UpdateExcludeBox(m);
  session_.selection.drives = SelectedDrives(m);
  std::string path = PathText(m);
  // The limit counts bytes, not characters: a path of exactly kSearchPathMax bytes stays whole,
  // one that is three bytes longer loses its last three.
  if (path.size() > kSearchPathMax) path.resize(kSearchPathMax);
  session_.selection.path = path;
  st.pszEnvironment = FieldBytes(c.hwndEnvComboBox->currentText());
  st.iEnv = c.hwndEnvCheckBox->isChecked() ? 1 : 0;
  st.iExclusiveSearch = c.hwndExclSearchCheckBox->isChecked() ? 1 : 0;
  st.iSpezDirOnly = c.hwndSpezDirOnlyCheckBox->isChecked() ? 1 : 0;
  st.iDirSearch = c.hwndDirSearchCheckBox->isChecked() ? 1 : 0;
  ReadString1(m);
}

// Collects first, so that the check and the search both work on the current request. When
// CheckReplacement returns false nothing is started, though the records keep the values just
// collected.
void MainWindow::SearchCommand() {
  CollectRequest();
  if (!CheckReplacement(*context_, 0, 1)) return;
  // The test on iSearchState keeps a command given during a running search from changing these two
  // fields under it; StartSearch below is still called then.
  if (session_.state.iDirSearch == 0 && session_.state.iSearchState == 0) {
    // The list will hold files again (the directory search says so itself).
    tools_.iNoEdit = 0;
    session_.state.pszCmdMakerText = kCmdMakerFiles;
  }
  StartSearch(session_);
}

// Has two meanings by state: with work going on it asks that work to stop, otherwise it empties
// the request. The stop is only requested through flags; this method does not wait, so the window
// goes on handling events while the work winds down.
void MainWindow::CancelCommand() {
  MainContext& m = *context_;
  MainControls& c = m.c;
  SearchState& st = session_.state;
  // A folder fill counts as running work too, and so does a non-zero ulThreadStopCount when
  // iSearchState is not 1. Without these two tests Cancel would clear the request while that work
  // is still going on.
  if (st.iSearchState == 1 || st.ulThreadStopCount != 0 || tools_.folder_filling) {
    // The running work ends by itself and then enables Cancel again.
    c.hwndCancelPushButton->setEnabled(false);
    // Both stop signals are set without asking which work was found. After a folder fill it is
    // FillFolderEnded that enables the button again.
    st.stop.SetAll();
    tools_.folder_stop = true;
    return;
  }
  // Nothing runs: Cancel clears the request. The controls take their idle
  // state for the modes in force (environment mode, "Dirs only", the
  // duplicate and N-extreme modes keep what they lock).
  EnterIdleState(m);
  // These calls empty the edit texts; the entries in the lists of the two combo boxes stay. Where
  // the pattern field or string 1 held text, clear() also sends textChanged and so runs the
  // handlers from ConnectNotifications.
  c.hwndPathCB->setEditText(QString());
  c.hwndDosPatEfield->clear();
  c.hwndEnvComboBox->setEditText(QString());
  c.hwndSearchCritEfield->clear();
  c.hwndRplTxtEfield->clear();
  ReadString1(m);  // the record forgets the cleared string
  DeselectAllDrives(m);
  // Without a drive only environment mode has something to search.
  c.hwndSearchPushButton->setEnabled(st.iEnv == 1);
}

// Passes two gates, the user's answer and then ExitChecks, where any result but 1 keeps the
// program running.
void MainWindow::ExitCommand() {
  if (Desktop().Ask("Exit", "Are you sure you wish to exit VYX V7.5c?", Buttons::YesNo) != Answer::Yes) return;
  if (ExitChecks(*this) != 1) return;
  // Set before close(), so that exitDone() already returns true while the close event is handled.
  // The signal goes out last.
  exit_done_ = true;
  close();
  emit exited();
}

// Leaves the restart itself until the program has ended: here the wish is only noted in iReboot,
// before close(), so that it can be read while the window is closing.
void MainWindow::RebootCommand() {
  if (Desktop().Ask(LoadResString(622), "Do you really want to reboot your system?", Buttons::YesNo) != Answer::Yes) {
    return;
  }
  iReboot = 1;
  close();
}

void MainWindow::ShowSystemInfo() {
  // Made once: while it is open, it is only restored and brought forward.
  SystemInfoDialog* window = nullptr;
  // Finds the dialog among this window's children. A hidden one is passed over and a new one is
  // made; a minimized one still counts as visible for Qt, which is why showNormal() follows. There
  // is no exec() here, so the command returns at once.
  for (SystemInfoDialog* open : findChildren<SystemInfoDialog*>()) {
    if (open->isVisible()) window = open;
  }
  if (!window) window = new SystemInfoDialog(*context_, *this);
  window->showNormal();
  window->raise();
  window->activateWindow();
}

void MainWindow::ReverseCommand() {
  MainControls& c = controls();
  // Command can be called with this id without a click, so the button's state is checked here as
  // well.
  if (!c.hwndReversePushButton->isEnabled()) return;
  session_.output.ReverseOutput();
  c.hwndOutputLbox->RefreshNow();
  c.hwndOutputLbox->setFocus();
}

// Returns true after it has told the user, so a caller has nothing to do but return.
// DetailsCommand relies on the same test as FillFolderCommand.
bool MainWindow::RefuseWhileReversed() {
  if (session_.output.iLBReverseState() != 1) return false;
  ErrorBox("Folder cannot be filled while search results listbox is beeing reversed.");
  return true;
}

// Starts the fill and returns; the work goes on in a thread of its own while the Fill and Search
// buttons are disabled. FillFolderEnded sets the buttons again, through the callback when the fill
// ends or directly when StartFillFolder returns false.
void MainWindow::FillFolderCommand() {
  if (RefuseWhileReversed()) return;
  MainControls& c = controls();
  c.hwndWpsPushButton->setEnabled(false);
  c.hwndSearchPushButton->setEnabled(false);
  // The fill thread ends before the window goes (see the destructor).
  const bool started = StartFillFolder(*folder_, tools_, session_.output, LoadFolderSettings(profile_),
                                       RuntimeStartText(session_), {}, [this] {
                                         // The callback may run in the fill thread, where widgets
                                         // must not be touched. The queued call hands
                                         // FillFolderEnded to the window's thread, which runs it
                                         // from its event loop.
                                         QMetaObject::invokeMethod(this, [this] { FillFolderEnded(); },
                                                                   Qt::QueuedConnection);
                                       });
  if (!started) FillFolderEnded();
}

// Works the button states out afresh instead of restoring the earlier ones, because the drives or
// modes may have changed during the fill. With no search running, no drive selected and iEnv 0,
// the Fill button comes on and Search stays off; one selected drive or iEnv 1 would turn Search on
// too. Cancel is enabled in any case, since CancelCommand may have disabled it to stop the fill.
void MainWindow::FillFolderEnded() {
  MainControls& c = controls();
  c.hwndWpsPushButton->setEnabled(session_.state.iSearchState == 0);
  c.hwndSearchPushButton->setEnabled(session_.state.iSearchState == 0 &&
                                     (!c.hwndDrivesLbox->selectedItems().isEmpty() || session_.state.iEnv == 1));
  c.hwndCancelPushButton->setEnabled(true);
}

void MainWindow::ApplicationKillerCommand() {
  // The object and its connection are made once and kept. Connecting again at a later start would
  // make a single stop run StopMessage() more than once.
  if (!killer_) {
    killer_ = new KillerControl(*this);
    // The stop message (WM_USER+8): the user ended the killer; release the hook.
    connect(killer_, &KillerControl::stopMessage, this, [this] { killer_->StopMessage(); });
  }
  killer_->Start();
}

// Serves the five buttons that act on the selected line. It goes on only if the id has a button,
// that button is enabled and a row is selected, which also covers a command that came without a
// click.
void MainWindow::SelectedLineCommand(int id) {
  // The button states follow the selected line first; a button that turns
  // out disabled for it does nothing.
  const std::optional<std::size_t> row = session_.output.Selected();
  // No selection and a row that yields no line both give an empty string here; the test on row
  // further down is what ends the command when nothing is selected.
  const std::string line = row ? session_.output.Line(*row).value_or(std::string()) : std::string();
  ButtonsForSelection(*context_, line, row ? session_.output.HostPathOf(*row) : std::nullopt);
  const QPushButton* button = nullptr;
  // Looks at the same set of buttons that ConnectButtons connects, the direct children of the
  // client area; a button nested deeper cannot match.
  for (QPushButton* candidate : client_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (ControlId(candidate) == id) button = candidate;
  }
  if (!button || !button->isEnabled() || !row) return;
  // Printing is handled first, since it needs just the line and its host path and not the
  // CommandContext built below. A row without a host path passes an empty string.
  if (id == ids::kPrintPushButton) {
    print_->PrintSelectedFile(line, session_.output.HostPathOf(*row).value_or(std::string()));
    controls().hwndOutputLbox->setFocus();
    return;
  }
  CommandContext c = CommandContextOf(*context_);
  switch (id) {
    case ids::kEditPushButton:
      OpenEntry(c, *row, OpenHow::Edit);
      controls().hwndOutputLbox->setFocus();
      return;
    case ids::kExecPushButton:
      OpenEntry(c, *row, OpenHow::Execute);
      controls().hwndOutputLbox->setFocus();
      return;
    case ids::kDeletePushButton: {
      // Taken before DeleteEntryFile runs, so that the path for the details view does not depend
      // on what the deletion does to the row. The list is refreshed below whatever the deletion
      // returned.
      const std::optional<std::string> host = session_.output.HostPathOf(*row);
      // A deleted file leaves the details view too.
      if (DeleteEntryFile(c, *row) == 1 && host && details_) details_->RemoveFile(*host);
      controls().hwndOutputLbox->RefreshNow();
      return;
    }
    case ids::kCommandPushButton: {
      CommandExecutorDialog dialog(*context_, *this);
      dialog.exec();
      return;
    }
    default:
      return;
  }
}

// Gives the push buttons lying directly in the client area one shared handler. The id is read once
// and captured by value, so the buttons must exist with their final ids before this runs; a button
// added later would stay without this handler.
void MainWindow::ConnectButtons() {
  const auto buttons = client_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
  for (QPushButton* button : buttons) {
    const int id = ControlId(button);
    connect(button, &QPushButton::clicked, this, [this, id] { Command(id); });
  }
}

// Ties the controls to the records of the request. The lambdas hold references into context_ and
// session_, which belong to this window, and the window is the receiver, so Qt drops the
// connections with it.
void MainWindow::ConnectNotifications() {
  MainContext& m = *context_;
  MainControls& c = m.c;
  SearchState& st = session_.state;
  TextSearch& ts = st.text_search;
  // Uses clicked, which setChecked() does not send, so code that sets a box does not set off its
  // handler.
  const auto on_click = [this](QCheckBox* box, auto action) { connect(box, &QCheckBox::clicked, this, action); };

  // Sets the buttons by the same steps as SelectedLineCommand; without a row they are set for an
  // empty line and no host path.
  connect(c.hwndOutputLbox, &OutputListView::lineSelected, this, [this, &m](std::optional<std::size_t> row) {
    const std::string line = row ? session_.output.Line(*row).value_or(std::string()) : std::string();
    ButtonsForSelection(m, line, row ? session_.output.HostPathOf(*row) : std::nullopt);
  });
  // Enter or a double click opens the line by its type.
  connect(c.hwndOutputLbox, &OutputListView::lineEntered, this, [&m](std::size_t row) {
    CommandContext context = CommandContextOf(m);
    OpenEntry(context, row, OpenHow::Enter);
  });
  connect(c.hwndDrivesLbox, &QListWidget::itemSelectionChanged, this, [&m, &st] {
    // In environment mode the search does not depend on the drives, so a changed selection leaves
    // these three controls alone.
    if (st.iEnv == 1) return;
    m.c.hwndAllDrivesSelectCheckBox->setEnabled(true);
    const bool any = !m.c.hwndDrivesLbox->selectedItems().isEmpty();
    m.c.hwndSearchPushButton->setEnabled(any);
    // Needs both a drive and the directory search off: with one drive selected and iDirSearch 1,
    // Search is enabled but this box is not.
    m.c.hwndSpezDirOnlyCheckBox->setEnabled(any && st.iDirSearch == 0);
  });
  // String 1 is read as it is typed: its replacement and options can be
  // used as soon as it holds text.
  connect(c.hwndSearchCritEfield, &QLineEdit::textChanged, this, [&m] { ReadString1(m); });
  connect(c.hwndSearchCritEfield, &QLineEdit::editingFinished, this, [&m] { ReadString1(m); });
  // editingFinished comes with Enter or when the field loses the focus, so the replacement is read
  // when it is complete and not at each key.
  connect(c.hwndRplTxtEfield, &QLineEdit::editingFinished, this, [&m] { ReadReplacement(m, 0, m.String1Fields()); });
  connect(c.hwndDosPatEfield, &QLineEdit::textChanged, this, [&m] { UpdateExcludeBox(m); });
  // activated is sent for a choice made by the user, not when code changes the current index, so
  // filling the list does not take an entry from it.
  connect(c.hwndPathCB, qOverload<int>(&QComboBox::activated), this, [&m](int index) { TakeHistoryEntry(m, index); });
  connect(c.hwndPathCB->lineEdit(), &QLineEdit::returnPressed, this, [&m] { StorePathInHistory(m); });

  // Index 0 is string 1, the string whose fields are on the main window.
  on_click(c.hwndAllCheckBox, [&ts](bool on) { ts.all[0] = on ? 1 : 0; });
  on_click(c.hwndWordCheckBox, [&ts](bool on) { ts.word[0] = on ? 1 : 0; });
  on_click(c.hwndNotCheckBox, [&ts](bool on) { ts.negate[0] = on ? 1 : 0; });
  on_click(c.hwndDirSearchCheckBox, [&m](bool) { SetDirSearchMode(m); });
  // "Hex?" can be used only while both of these are off.
  on_click(c.hwndPatCaseCheckBox, [&m, &ts](bool on) {
    ts.case_sensitive[0] = on ? 1 : 0;
    EnableStringOptions(m, 0, ts.in_use[0] == 1);
  });
  // The new value is stored before the two calls, so that whatever they read from the record is
  // current.
  on_click(c.hwndSpezCharCheckBox, [&m, &ts](bool on) {
    ts.special[0] = on ? 1 : 0;
    ts.UpdateLineAnchors(0, m.start_of_line, m.end_of_line);
    EnableStringOptions(m, 0, ts.in_use[0] == 1);
  });
  on_click(c.hwndExclSearchCheckBox, [&st](bool on) { st.iExclusiveSearch = on ? 1 : 0; });
  on_click(c.hwndSpezDirOnlyCheckBox, [&st](bool on) { st.iSpezDirOnly = on ? 1 : 0; });
  on_click(c.hwndEnvCheckBox, [&m](bool) { SetEnvironmentMode(m); });
  on_click(c.hwndAllDrivesSelectCheckBox, [&m, &st](bool on) {
    st.iAllDrives = on ? 1 : 0;
    SelectFixedDisks(m, on);
    // Switching the box on leaves Search to the drive list's handler above, which enables it when
    // drives become selected.
    if (!on) m.c.hwndSearchPushButton->setEnabled(false);
  });
  on_click(c.hwndHexCheckBox, [&m](bool) { ToggleHex(m, 0, m.String1Fields()); });
  on_click(c.hwndIconSelectCheckBox, [&m, &st](bool on) {
    st.iShowIcons = static_cast<int16_t>(on ? 1 : 0);
    m.c.hwndOutputLbox->SetShowIcons(on);
  });
  on_click(c.hwndWPSFolderCheckBox, [&st](bool on) { st.iWpsFolder = on ? 1 : 0; });
  on_click(c.hwndBigCheckBox, [&m](bool) { SetBigList(m); });
}

}  // namespace vyx
