// What the CONFIG.SYS dialog's tests share, alone and in the main window: a
// CONFIG.SYS on drive C: (the boot drive of the fixtures) with four
// path-like SET statements (sorted: BOOKSHELF, DPATH, HELP, PATH), one that
// is not, and a REM line; and the dialog's boxes and statement list.
#pragma once

#include <QCheckBox>
#include <QListWidget>

#include <string_view>

#include "maintenance/ui/config_sys_dialog.h"
#include "uikit/dialog_items.h"

namespace vyx::testing::config_sys {

inline constexpr std::string_view kConfigSys =
    "REM SET REMARK=C:\\X;\r\nSET PATH=C:\\OS2;C:\\GONE;\r\nSET USER=ME\r\nSET DPATH=C:\\OS2;\r\n"
    "SET HELP=C:\\HELP;\r\nSET BOOKSHELF=C:\\BOOK;C:\\OS2\r\n";

inline QCheckBox* Box(const ConfigSysDialog& dialog, int id) { return DialogItem<QCheckBox>(dialog, id); }
inline QListWidget* List(const ConfigSysDialog& dialog) {
  return DialogItem<QListWidget>(dialog, ConfigSysDialog::kStatementList);
}

}  // namespace vyx::testing::config_sys
