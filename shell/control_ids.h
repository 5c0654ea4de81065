// Ids of the main window's controls and menu items. They are the numbers the
// resource library and every dialog share, so they never change.
#pragma once

namespace vyx::ids {

// Controls of the client area.
inline constexpr int kEditPushButton = 1000;
// CreateControls stores these numbers in the controls' vyxId property and ControlId reads them
// back, with 0 for a null or untagged control, so 0 cannot serve as an id.
inline constexpr int kOutputLbox = 1001;
inline constexpr int kDrivesLbox = 1002;
inline constexpr int kSearchCritEfield = 1003;  // text string 1
inline constexpr int kDosPatEfield = 1004;
inline constexpr int kPathCB = 1005;
// For the icon buttons the number also selects the bubble help text, through LoadBubbleHelpString,
// so renumbering one changes the lookup of its tooltip too.
inline constexpr int kSearchPushButton = 1006;
inline constexpr int kAllCheckBox = 1008;
inline constexpr int kWordCheckBox = 1009;
inline constexpr int kDirSearchCheckBox = 1010;
inline constexpr int kExecPushButton = 1011;
// Stays enabled in the busy state: neither DisableResultButtons nor EnableRequestControls lists
// this button.
inline constexpr int kCancelPushButton = 1012;
inline constexpr int kPatCaseCheckBox = 1013;
inline constexpr int kExclSearchCheckBox = 1014;
inline constexpr int kSpezDirOnlyCheckBox = 1015;
inline constexpr int kReversePushButton = 1016;
inline constexpr int kDeletePushButton = 1017;
inline constexpr int kPrintPushButton = 1018;
inline constexpr int kCommandPushButton = 1019;
inline constexpr int kEnvComboBox = 1020;
inline constexpr int kEnvCheckBox = 1021;
inline constexpr int kPathPushButton = 1024;
// Two labels carry this number, so they can be told apart by object name but not by ControlId.
inline constexpr int kStaticSearchTxt = 1025;  // also "replace"
inline constexpr int kStaticPatternTxt = 1026;
inline constexpr int kSearchStateTxt = 1029;
inline constexpr int kNotCheckBox = 1030;
inline constexpr int kSpezCharCheckBox = 1031;
inline constexpr int kAllDrivesSelectCheckBox = 1032;
inline constexpr int kSearchTxt = 1033;
inline constexpr int kActionTxt = 1034;
inline constexpr int kSearchCnt = 1036;
inline constexpr int kActionCnt = 1037;
inline constexpr int kMatchedTxt = 1038;
inline constexpr int kTextSearchTxt = 1039;
inline constexpr int kMatchedCnt = 1040;
inline constexpr int kTextSearchCnt = 1041;
inline constexpr int kActualDriveTextField = 1042;
inline constexpr int kRplTxtEfield = 1044;
inline constexpr int kDosPatDlgPushButton = 1045;
// The first of the two buttons stands beside the search field, the second beside the replacement
// field; "Dirs only" locks both.
inline constexpr int kTxtStrDlgPushButton1 = 1046;
inline constexpr int kTxtStrDlgPushButton2 = 1047;
inline constexpr int kHexCheckBox = 1048;
inline constexpr int kFileCompStateTxt = 1049;
inline constexpr int kIconSelectCheckBox = 1050;
inline constexpr int kMemoryPushButton = 1051;
inline constexpr int kGeneratePushButton = 1052;
inline constexpr int kPrintListboxPushButton = 1053;
inline constexpr int kSaveListboxPushButton = 1054;
inline constexpr int kClipPushButton = 1055;
inline constexpr int kContPushButton = 1056;
inline constexpr int kDirSizePushButton = 1057;
inline constexpr int kDelDirPushButton = 1058;
inline constexpr int kRebootPushButton = 1059;
inline constexpr int kWpsPushButton = 1060;  // "Fill folder"; the "WPS Folder" box has the same id
// A switch cannot have both names as cases, since equal case values do not compile. Code that gets
// 1060 from ControlId needs the object name or the pointer to know which control it has.
inline constexpr int kWPSFolderCheckBox = 1060;
inline constexpr int kBigCheckBox = 1061;

// Menu commands.
inline constexpr int kMenuHelp = 401;
inline constexpr int kMenuProductInfo = 402;
// SetMenuForSearch does not grey this item; during a search it clears close_enabled instead.
inline constexpr int kMenuExit = 501;
inline constexpr int kMenuEditorSettings = 503;
inline constexpr int kMenuBatchFileName = 511;
inline constexpr int kMenuAttributes = 513;
inline constexpr int kMenuCriteria = 514;
inline constexpr int kMenuPatterns = 515;
inline constexpr int kMenuTextStrings = 516;
inline constexpr int kMenuMetaCharacters = 518;
inline constexpr int kMenuListFont = 520;
inline constexpr int kMenuWorkingOptions = 521;
// The items 532, 534 and 538 exclude each other: with one of the three modes on, the other two
// items are disabled.
inline constexpr int kMenuDuplicates = 532;
inline constexpr int kMenuExtremes = 534;
inline constexpr int kMenuFolderPath = 535;
inline constexpr int kMenuKiller = 537;
inline constexpr int kMenuConfigSysCheck = 538;
inline constexpr int kMenuUndoReplacement = 539;  // "Undo last replacement..."

// Dialog templates of this subsystem and their controls.
inline constexpr int kProductInfoDialog = 100;
inline constexpr int kDidOk = 2001;

// Help panels.
inline constexpr int kHelpMainPanel = 1;
inline constexpr int kHelpErrorPanel = 300;
inline constexpr int kHelpKeysPanel = 999;

}  // namespace vyx::ids
