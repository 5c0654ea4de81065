// The controls of the main window's client area, under the names the rest of
// the program uses for them. All are children of the client widget, which
// owns them; the pointers stay valid for the window's life.
#pragma once

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vyx {

class TextFieldUser;
class OutputListView;

struct MainControls {
  // Counters with their labels.
  QLabel* hwndSearchTxt = nullptr;        // "Files:"
  TextFieldUser* hwndSearchCnt = nullptr;  // ulSearchCnt
  QLabel* hwndActionTxt = nullptr;        // "Found:"
  TextFieldUser* hwndActionCnt = nullptr;  // ulActionCnt
  QLabel* hwndMatchedTxt = nullptr;       // third counter's label
  TextFieldUser* hwndMatchedCnt = nullptr;
  QLabel* hwndTextSearchTxt = nullptr;    // fourth counter's label
  TextFieldUser* hwndTextSearchCnt = nullptr;

  // The request.
  QPushButton* hwndPathPushButton = nullptr;
  QComboBox* hwndPathCB = nullptr;        // path and path history
  QLineEdit* hwndDosPatEfield = nullptr;  // main DOS pattern
  QPushButton* hwndDosPatDlgPushButton = nullptr;
  QLabel* hwndStaticSearchTxt = nullptr;
  QLabel* hwndStaticReplaceTxt = nullptr;
  QLabel* hwndStaticPatternTxt = nullptr;
  QLineEdit* hwndSearchCritEfield = nullptr;  // text string 1
  QPushButton* hwndTxtStrDlgPushButton1 = nullptr;
  QLineEdit* hwndRplTxtEfield = nullptr;      // replacement of string 1
  QPushButton* hwndTxtStrDlgPushButton2 = nullptr;
  QCheckBox* hwndIconSelectCheckBox = nullptr;       // "Show icons"
  QCheckBox* hwndWPSFolderCheckBox = nullptr;        // "WPS Folder"
  QCheckBox* hwndAllDrivesSelectCheckBox = nullptr;  // "HD only"
  QLabel* hwndSearchStateTxt = nullptr;     // first state line
  QLabel* hwndFileCompStateTxt = nullptr;   // second state line
  QListWidget* hwndDrivesLbox = nullptr;
  OutputListView* hwndOutputLbox = nullptr;
  TextFieldUser* hwndActualDriveTextField = nullptr;  // current drive
  QCheckBox* hwndDirSearchCheckBox = nullptr;    // "Dirs only"
  QCheckBox* hwndSpezDirOnlyCheckBox = nullptr;  // "No subdirs"
  QCheckBox* hwndExclSearchCheckBox = nullptr;   // "Exclude"
  QCheckBox* hwndEnvCheckBox = nullptr;          // "Environment"
  QCheckBox* hwndAllCheckBox = nullptr;          // "All occurences?"
  QCheckBox* hwndSpezCharCheckBox = nullptr;     // "Regular expr.?"
  QCheckBox* hwndPatCaseCheckBox = nullptr;      // "Case sensitive?"
  QCheckBox* hwndWordCheckBox = nullptr;         // "Word?"
  QCheckBox* hwndHexCheckBox = nullptr;          // "Hex?"
  QCheckBox* hwndNotCheckBox = nullptr;          // "Not"
  QComboBox* hwndEnvComboBox = nullptr;          // environment variable
  QCheckBox* hwndBigCheckBox = nullptr;          // "Big listbox"

  // The two columns of icon push buttons.
  QPushButton* hwndSearchPushButton = nullptr;
  QPushButton* hwndEditPushButton = nullptr;
  QPushButton* hwndExecPushButton = nullptr;
  QPushButton* hwndDeletePushButton = nullptr;
  QPushButton* hwndCommandPushButton = nullptr;
  QPushButton* hwndPrintPushButton = nullptr;
  QPushButton* hwndReversePushButton = nullptr;
  QPushButton* hwndMemoryPushButton = nullptr;
  QPushButton* hwndWpsPushButton = nullptr;  // "Fill folder"
  QPushButton* hwndCancelPushButton = nullptr;
  QPushButton* hwndGeneratePushButton = nullptr;
  QPushButton* hwndPrintListboxPushButton = nullptr;
  QPushButton* hwndSaveListboxPushButton = nullptr;
  QPushButton* hwndClipPushButton = nullptr;
  QPushButton* hwndContPushButton = nullptr;
  QPushButton* hwndDirSizePushButton = nullptr;
  QPushButton* hwndDelDirPushButton = nullptr;
  QPushButton* hwndRebootPushButton = nullptr;
};

}  // namespace vyx
