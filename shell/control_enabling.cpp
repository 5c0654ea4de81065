/*
 * Works out which controls and menu items of the main window can be used, from m.busy, the mode
 * records and the check boxes themselves. EnterBusyState and EnterIdleState run the other
 * functions in a fixed order: a broad enable comes first, then environment mode, "Dirs only" and
 * the string options take back what they lock. Later steps read enabled or checked states that
 * earlier ones set, so the order matters. Besides the widgets, iEnv, pszDosPattern,
 * iExclusiveSearch and iDirSearch of the search record are kept in step.
 */
#include "shell/control_enabling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/ascii_upper.h"
#include "platform/program_kind.h"
#include "records/text_string_lock.h"
#include "shell/control_ids.h"
#include "shell/main_context.h"
#include "shell/output_list_view.h"
#include "shell/undo_command.h"
#include "uikit/display_text.h"
#include "uikit/text_field_user.h"

namespace vyx {
namespace {

bool ExclusiveModeOn(MainContext& m) { return m.session.duplicates.on != 0 || m.state().extremes.on != 0; }

void EnableAll(std::initializer_list<QWidget*> widgets, bool enabled) {
  for (QWidget* w : widgets) w->setEnabled(enabled);
}

}  // namespace

// There is no enabling counterpart: Search comes back through UpdateSearchButton, the other five
// through ButtonsForSelection.
void DisableResultButtons(MainContext& m) {
  // Print file too: like the others it acts on the selected line, which
  // the running search may still be writing.
  EnableAll({m.c.hwndSearchPushButton, m.c.hwndEditPushButton, m.c.hwndExecPushButton, m.c.hwndDeletePushButton,
             m.c.hwndCommandPushButton, m.c.hwndPrintPushButton},
            false);
}

void EnableRequestControls(MainContext& m, bool enabled) {
  const MainControls& c = m.c;
  EnableAll({c.hwndDosPatEfield, c.hwndPathCB, c.hwndPathPushButton, c.hwndExclSearchCheckBox,
             c.hwndSpezDirOnlyCheckBox, c.hwndReversePushButton, c.hwndAllDrivesSelectCheckBox,
             c.hwndWPSFolderCheckBox, c.hwndDosPatDlgPushButton, c.hwndTxtStrDlgPushButton1,
             c.hwndTxtStrDlgPushButton2, c.hwndClipPushButton, c.hwndContPushButton, c.hwndDirSizePushButton,
             c.hwndDelDirPushButton, c.hwndRebootPushButton, c.hwndWpsPushButton, c.hwndMemoryPushButton,
             c.hwndGeneratePushButton, c.hwndPrintListboxPushButton, c.hwndSaveListboxPushButton,
             c.hwndDrivesLbox},
            enabled);
  // The duplicate and N-extreme modes keep text strings and "Dirs only" locked.
  const bool strings = enabled && !ExclusiveModeOn(m);
  c.hwndSearchCritEfield->setEnabled(strings);
  c.hwndDirSearchCheckBox->setEnabled(strings);
  // The CONFIG.SYS check fixes the environment mode and its variable.
  const bool config_check = m.tools.config_check_mode != 0;
  c.hwndEnvCheckBox->setEnabled(enabled && !config_check);
  if (enabled) c.hwndActionCnt->setText(QString::number(m.state().ulActionCnt));

  // The box decides, not the old record: iEnv is reread here because the code below and
  // UpdateSearchButton rely on it.
  m.state().iEnv = c.hwndEnvCheckBox->isChecked() ? 1 : 0;
  const bool environment = m.state().iEnv == 1;
  c.hwndEnvComboBox->setEnabled(enabled && environment && !config_check);
  if (environment) DisableForEnvironment(m);
  // Has to follow the broad enable, as it closes the ">" buttons again that were just opened. When
  // disabling they are closed already.
  if (enabled && c.hwndDirSearchCheckBox->isChecked()) EnableForDirSearch(m, true);
  // The replacement and the options follow string 1 (and its field's state).
  EnableStringOptions(m, 0, enabled && m.state().text_search.in_use[0] == 1);
  c.hwndSearchStateTxt->setText(QStringLiteral("Currently searching at..."));
}

// Has no branch that gives these controls back; EnableRequestControls enables them before it calls
// here.
void DisableForEnvironment(MainContext& m) {
  const MainControls& c = m.c;
  EnableAll({c.hwndSpezDirOnlyCheckBox, c.hwndDirSearchCheckBox, c.hwndDrivesLbox, c.hwndPathCB, c.hwndPathPushButton,
             c.hwndAllDrivesSelectCheckBox},
            false);
}

void SetMenuForSearch(MainContext& m, bool disable) {
  // The request's items, and the metacharacters and working options, which
  // the running search reads while it goes.
  for (int id : {ids::kMenuAttributes, ids::kMenuCriteria, ids::kMenuPatterns, ids::kMenuTextStrings,
                 ids::kMenuMetaCharacters, ids::kMenuWorkingOptions}) {
    // On the way back this enables the text strings item even with "Dirs only" checked;
    // EnterIdleState calls EnableRequestControls afterwards, which greys it again.
    m.menu.Enable(id, !disable);
  }
  m.close_enabled = !disable;
  // A replacement can be undone between searches, when the store holds one.
  m.menu.Enable(ids::kMenuUndoReplacement, !disable && UndoAvailable(m.session));
  if (disable) {
    for (int id : {ids::kMenuDuplicates, ids::kMenuExtremes, ids::kMenuConfigSysCheck}) m.menu.Enable(id, false);
    return;
  }
  const bool duplicates = m.session.duplicates.on != 0;
  const bool extremes = m.state().extremes.on != 0;
  const bool config = m.tools.config_check_mode != 0;
  // With duplicates on and the other two off, none is false and the items become true, false,
  // false: the active mode stays reachable and no second one can be chosen.
  const bool none = !duplicates && !extremes && !config;
  m.menu.Enable(ids::kMenuDuplicates, none || duplicates);
  m.menu.Enable(ids::kMenuExtremes, none || extremes);
  m.menu.Enable(ids::kMenuConfigSysCheck, none || config);
}

// For the idle state: it also sets whether the three mode items are enabled, without reading
// m.busy.
void UpdateMenuChecks(MainContext& m) {
  const SearchState& st = m.state();
  m.menu.Check(ids::kMenuPatterns, st.patterns.active != 0);
  m.menu.Check(ids::kMenuCriteria, st.size_date.size_on != 0 || st.size_date.date_on != 0 || st.size_date.only_8_3 != 0);
  m.menu.Check(ids::kMenuAttributes, st.attributes.on != 0);
  m.menu.Check(ids::kMenuTextStrings, st.text_search.more_strings_on != 0);
  const struct {
    int id;
    bool on;
  } modes[] = {{ids::kMenuDuplicates, m.session.duplicates.on != 0},
               {ids::kMenuExtremes, st.extremes.on != 0},
               {ids::kMenuConfigSysCheck, m.tools.config_check_mode != 0}};
  bool any = false;
  // Needs its own pass, as the first item depends on whether a later mode is on. With extremes
  // alone on, any is true: extremes is checked and enabled, the other two are unchecked and
  // disabled.
  for (const auto& mode : modes) any = any || mode.on;
  for (const auto& mode : modes) {
    m.menu.Check(mode.id, mode.on);
    m.menu.Enable(mode.id, !any || mode.on);
  }
}

void UpdateExcludeBox(MainContext& m) {
  SearchState& st = m.state();
  st.pszDosPattern = FieldBytes(m.c.hwndDosPatEfield->text());
  if (st.pszDosPattern.empty() && st.patterns.active == 0) {
    m.c.hwndExclSearchCheckBox->setChecked(false);
    m.c.hwndExclSearchCheckBox->setEnabled(false);
    // Cleared together with the box, so that the record does not keep an exclusion that is no
    // longer shown.
    st.iExclusiveSearch = 0;
  } else {
    m.c.hwndExclSearchCheckBox->setEnabled(!m.c.hwndDirSearchCheckBox->isChecked());  // "Dirs only" locks it
  }
}

void UpdateSearchButton(MainContext& m) {
  const bool drive = !m.c.hwndDrivesLbox->selectedItems().isEmpty();
  m.c.hwndSearchPushButton->setEnabled(drive || m.state().iEnv == 1);
  m.c.hwndOutputLbox->setFocus();
  if (m.c.hwndOutputLbox->ItemCount() > 0) m.c.hwndOutputLbox->SelectRow(0);
}

void EnableForDirSearch(MainContext& m, bool dir_search) {
  const MainControls& c = m.c;
  const bool strings = !dir_search && !ExclusiveModeOn(m);
  // These follow "Dirs only" alone, while the field also stays locked in the duplicate and
  // N-extreme modes.
  EnableAll({c.hwndTxtStrDlgPushButton1, c.hwndTxtStrDlgPushButton2}, !dir_search);
  c.hwndSearchCritEfield->setEnabled(strings);
  m.menu.Enable(ids::kMenuTextStrings, !dir_search);
  const bool drive = !c.hwndDrivesLbox->selectedItems().isEmpty();
  c.hwndSpezDirOnlyCheckBox->setEnabled(!dir_search && drive && m.state().iEnv == 0);
  if (dir_search) {
    c.hwndExclSearchCheckBox->setEnabled(false);
  } else {
    UpdateExcludeBox(m);
  }
  // Comes last because EnableStringOptions reads whether the search field is enabled, which was
  // set above.
  EnableStringOptions(m, 0, m.state().text_search.in_use[0] == 1);
}

void EnableStringOptions(MainContext& m, std::size_t index, bool enabled) {
  if (index != 0) return;  // strings 2-5 live in the text strings dialog
  const MainControls& c = m.c;
  // Options of a string that cannot be typed now cannot be used either.
  enabled = enabled && !m.busy && c.hwndSearchCritEfield->isEnabled();
  EnableAll({c.hwndWordCheckBox, c.hwndAllCheckBox, c.hwndNotCheckBox, c.hwndRplTxtEfield}, enabled);
  const bool hex = m.state().text_search.hex[index] == 1;
  if (hex) {
    // Both are unchecked before the Hex box is set below, which needs them off. Otherwise hex text
    // with an old case mark would leave "Hex?" checked and locked.
    c.hwndPatCaseCheckBox->setChecked(false);
    c.hwndSpezCharCheckBox->setChecked(false);
  }
  EnableAll({c.hwndPatCaseCheckBox, c.hwndSpezCharCheckBox}, enabled && !hex);
  // Hex text is matched byte for byte: not with case folding, not as a pattern.
  c.hwndHexCheckBox->setEnabled(enabled && !c.hwndPatCaseCheckBox->isChecked() &&
                                !c.hwndSpezCharCheckBox->isChecked());
}

void LockTextStrings(MainContext& m, bool on) {
  const MainControls& c = m.c;
  SearchState& st = m.state();
  ApplyTextStringLock(st, on, false);
  if (on) {
    c.hwndSearchCritEfield->clear();
    c.hwndRplTxtEfield->clear();
    if (c.hwndDirSearchCheckBox->isChecked()) {
      // "Dirs only" holds other controls locked, so unchecking it has to release them: "Exclude",
      // "No subdirs" and the ">" buttons come back by their own rules.
      c.hwndDirSearchCheckBox->setChecked(false);
      st.iDirSearch = 0;
      EnableForDirSearch(m, false);
    }
  }
  // Stays after EnableForDirSearch, which sets the same field by its own rule; the lock has the
  // last word.
  c.hwndSearchCritEfield->setEnabled(!on);
  c.hwndDirSearchCheckBox->setEnabled(!on && !c.hwndEnvCheckBox->isChecked());  // environment mode keeps it off
  EnableStringOptions(m, 0, !on && st.text_search.in_use[0] == 1);
}

void ButtonsForSelection(MainContext& m, std::string_view line, const std::optional<std::string>& host_path) {
  if (m.busy) {
    // The list is still being written: its lines are for after the search.
    EnableAll({m.c.hwndEditPushButton, m.c.hwndExecPushButton, m.c.hwndDeletePushButton, m.c.hwndPrintPushButton,
               m.c.hwndCommandPushButton},
              false);
    return;
  }
  // The length test guards line[1] on an empty or one-character line. "C:\X.TXT" counts as a file,
  // "Total" does not.
  const bool file = line.size() >= 2 && line[1] == ':';
  if (m.tools.iNoEdit == 1) {
    m.c.hwndCommandPushButton->setEnabled(file);
    return;
  }
  EnableAll({m.c.hwndEditPushButton, m.c.hwndDeletePushButton, m.c.hwndPrintPushButton, m.c.hwndCommandPushButton},
            file);
  bool program = false;
  if (file) {
    const std::string upper = UpperAscii(line);
    // The extension is sought anywhere in the upper-cased line, so "c:\go.cmd" counts even with
    // more text after the name.
    for (const char* ext : {".CMD", ".BAT", ".EXE", ".COM"}) {
      program = program || upper.find(ext) != std::string::npos;
    }
    // A program of this host has no extension that says so.
    program = program || (host_path && QueryAppType(*host_path) != 0);
  }
  m.c.hwndExecPushButton->setEnabled(program);
}

// m.busy is set first because EnableStringOptions, reached through EnableRequestControls, reads
// it.
void EnterBusyState(MainContext& m) {
  m.busy = true;
  DisableResultButtons(m);
  SetMenuForSearch(m, true);
  EnableRequestControls(m, false);
}

// With m.busy still true the string options would stay locked, so it is cleared first. The menu
// comes before the request controls so that "Dirs only" can grey the text strings item. The last
// two calls refine "Exclude" and bring back Search, which the busy state disabled.
void EnterIdleState(MainContext& m) {
  m.busy = false;
  SetMenuForSearch(m, false);
  EnableRequestControls(m, true);
  UpdateExcludeBox(m);
  UpdateSearchButton(m);
}

}  // namespace vyx
