/*
 * Switches the main window between kinds of search request, keeping check boxes, enabled controls
 * and the search record in step. Environment mode and directory search exclude each other, so
 * SetEnvironmentMode unchecks the directory box and runs SetDirSearchMode before it applies its
 * own locks. SetDirSearchMode and ReadString1 both keep string 1 out of the record while
 * directories are searched. SetBigList trades the request controls for a larger output list
 * through ShowRequestControls.
 */
#include "shell/request_modes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

#include "maintenance/config_sys.h"
#include "shell/control_enabling.h"
#include "shell/counters.h"
#include "shell/main_context.h"
#include "shell/output_list_view.h"
#include "text/ui/string_fields.h"
#include "uikit/display_text.h"
#include "uikit/text_field_user.h"

namespace vyx {

void SetEnvironmentMode(MainContext& m) {
  SearchState& st = m.state();
  const MainControls& c = m.c;
  const bool on = c.hwndEnvCheckBox->isChecked();
  st.iEnv = on ? 1 : 0;
  // Read before the branches, because the off branch empties the combo further down.
  st.pszEnvironment = FieldBytes(c.hwndEnvComboBox->currentText());
  if (on) {
    c.hwndDrivesLbox->setEnabled(false);
    c.hwndPathCB->setEditText(QString());
    c.hwndPathCB->setEnabled(false);
    c.hwndSearchPushButton->setEnabled(true);
    if (m.tools.config_check_mode != 0) {
      c.hwndEnvComboBox->setEnabled(false);
      c.hwndEnvCheckBox->setEnabled(false);
    } else {
      c.hwndEnvComboBox->setEnabled(true);
      c.hwndEnvCheckBox->setEnabled(true);
      // CONFIG.SYS is read once for the window; the names stay in the list after.
      std::vector<std::string> names;
      // The flag is tested first, so the file is not read again after a success. A result other
      // than 1 leaves the flag unset, and the next switch to this mode tries again.
      if (!m.environment_names_read && ReadConfig(ConfigSysName(m.session.config_sys_setting), names, 1) == 1) {
        m.environment_names_read = true;
        // Adding the first item to an empty combo box makes it the current one and overwrites the
        // edit text, so the typed name is saved here and put back after the loop.
        const QString typed = c.hwndEnvComboBox->currentText();
        for (const std::string& name : names) {
          // findText compares exactly and with case, so PATH is not added twice, but Path would be
          // a second entry.
          if (c.hwndEnvComboBox->findText(FieldText(name)) < 0) c.hwndEnvComboBox->addItem(FieldText(name));
        }
        c.hwndEnvComboBox->setEditText(typed);
      }
    }
    if (c.hwndDirSearchCheckBox->isChecked()) {
      c.hwndDirSearchCheckBox->setChecked(false);
      // SetDirSearchMode reads the box, so the box must be unchecked before this call. It gives
      // the text controls back and reads string 1 again.
      SetDirSearchMode(m);
    }
    c.hwndSpezDirOnlyCheckBox->setChecked(true);
    c.hwndSpezDirOnlyCheckBox->setEnabled(false);
    st.iSpezDirOnly = 1;
    c.hwndDirSearchCheckBox->setChecked(false);
    st.iDirSearch = 0;
    // Comes after SetDirSearchMode, which may have enabled controls that this mode locks.
    DisableForEnvironment(m);
  } else {
    c.hwndEnvComboBox->setEditText(QString());
    c.hwndEnvComboBox->setEnabled(false);
    c.hwndDrivesLbox->setEnabled(true);
    c.hwndPathCB->setEnabled(true);
    c.hwndPathPushButton->setEnabled(true);
    c.hwndAllDrivesSelectCheckBox->setEnabled(true);
    c.hwndSpezDirOnlyCheckBox->setEnabled(true);
    c.hwndDirSearchCheckBox->setEnabled(m.session.duplicates.on == 0 && st.extremes.on == 0);
    // Environment mode allows Search without a drive; back in drive mode, an empty selection
    // disables it again.
    c.hwndSearchPushButton->setEnabled(!c.hwndDrivesLbox->selectedItems().isEmpty());
    c.hwndSpezDirOnlyCheckBox->setChecked(false);
    st.iSpezDirOnly = 0;
    st.iEnv = 0;
  }
}

void ShowRequestControls(MainContext& m, bool visible) {
  const MainControls& c = m.c;
  for (QWidget* w : std::initializer_list<QWidget*>{
           c.hwndDrivesLbox, c.hwndDosPatEfield, c.hwndDosPatDlgPushButton, c.hwndTxtStrDlgPushButton1,
           c.hwndTxtStrDlgPushButton2, c.hwndSearchCritEfield, c.hwndRplTxtEfield, c.hwndIconSelectCheckBox,
           c.hwndWPSFolderCheckBox, c.hwndAllDrivesSelectCheckBox, c.hwndDirSearchCheckBox,
           c.hwndSpezDirOnlyCheckBox, c.hwndExclSearchCheckBox, c.hwndEnvCheckBox, c.hwndAllCheckBox,
           c.hwndSpezCharCheckBox, c.hwndPatCaseCheckBox, c.hwndWordCheckBox, c.hwndHexCheckBox,
           c.hwndNotCheckBox, c.hwndPathPushButton, c.hwndPathCB, c.hwndEnvComboBox, c.hwndActualDriveTextField,
           c.hwndSearchTxt, c.hwndSearchCnt, c.hwndActionTxt, c.hwndActionCnt, c.hwndMatchedTxt,
           c.hwndMatchedCnt, c.hwndTextSearchTxt, c.hwndTextSearchCnt, c.hwndStaticSearchTxt,
           c.hwndStaticReplaceTxt, c.hwndStaticPatternTxt, c.hwndSearchStateTxt, c.hwndFileCompStateTxt}) {
    w->setVisible(visible);
  }
}

void SetDirSearchMode(MainContext& m) {
  const MainControls& c = m.c;
  const bool on = c.hwndDirSearchCheckBox->isChecked();
  m.state().iDirSearch = on ? 1 : 0;
  // What was typed as string 1 and its replacement stays in the fields,
  // out of use while directories are searched, and counts again when the
  // box is unchecked.
  if (on) {
    m.state().text_search.ClearString(0);
    EnableForDirSearch(m, true);
  } else {
    EnableForDirSearch(m, false);
    ReadTextString(m, 0, m.String1Fields());
  }
}

void ReadString1(MainContext& m) {
  // The field can still hold text, since SetDirSearchMode leaves it there. Without this test that
  // text would get into the record.
  if (m.c.hwndDirSearchCheckBox->isChecked()) {
    m.state().text_search.ClearString(0);
    return;
  }
  ReadTextString(m, 0, m.String1Fields());
}

void SetBigList(MainContext& m) {
  const bool big = m.c.hwndBigCheckBox->isChecked();
  m.state().iBigListBox = big ? 1 : 0;
  if (big) {
    // The controls go before the list grows over their place, and on the way back the list shrinks
    // before they return. The right edge stays at 320 units: 0 + 320 when big, 60 + 260 otherwise.
    ShowRequestControls(m, false);
    m.client.Place(m.c.hwndOutputLbox, {0, 0, 320, 210});
  } else {
    m.client.Place(m.c.hwndOutputLbox, {60, 4, 260, 114});
    ShowRequestControls(m, true);
    // Must follow ShowRequestControls, which shows all the counters in its list and would override
    // any visibility set before it.
    ShowExtraCounters(m);
  }
  m.client.update();
}

}  // namespace vyx
