// What the duplicate finder dialog's tests share, alone and in the main
// window: a profile naming a CONFIG.SYS on drive C: with three path-like SET
// variables (listed sorted: DPATH, HELP, PATH) and one that is not, and the
// dialog's boxes and path list.
#pragma once

#include <QCheckBox>
#include <QListWidget>

#include <string_view>

#include "compare/ui/duplicate_finder_dialog.h"
#include "uikit/dialog_items.h"

namespace vyx::testing::duplicate_finder {

inline constexpr std::string_view kProfile =
    "[VYX.0]\nConfigSysName=C:\\CONFIG.SYS\nSearchText=abc\nReplaceText=xyz\n";
inline constexpr std::string_view kConfigSys =
    "REM SET REMARK=C:\\X;\r\nSET PATH=C:\\OS2;C:\\BIN;\r\nSET USER=ME\r\nSET DPATH=C:\\OS2\\SYSTEM;\r\n"
    "SET HELP=C:\\HELP;\r\nLIBPATH=.;C:\\DLL;\r\n";

inline QCheckBox* Box(const DuplicateFinderDialog& dialog, int id) { return DialogItem<QCheckBox>(dialog, id); }
inline QListWidget* List(const DuplicateFinderDialog& dialog) {
  return DialogItem<QListWidget>(dialog, DuplicateFinderDialog::kPathList);
}

}  // namespace vyx::testing::duplicate_finder
