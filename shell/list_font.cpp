#include "shell/list_font.h"

#include <QFontDatabase>

#include <optional>

#include "resources/resource_library.h"
#include "resources/string_ids.h"
#include "settings/profile_settings.h"
#include "shell/main_context.h"
#include "shell/output_list_view.h"
#include "uikit/font_attrs.h"
#include "uikit/pick_dialogs.h"

namespace vyx {

QFont LoadListFont(Profile& profile) {
  if (const std::optional<FontAttrs> stored = LoadListboxFont(profile)) {
    return FontOf(*stored, ScreenFontResolution());
  }
  const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  SaveListboxFont(profile, FontAttrsOf(font, ScreenFontResolution()));
  return font;
}

void ChooseListFont(MainContext& m) {
  OutputListView& list = *m.c.hwndOutputLbox;
  const std::string title = LoadResString(kStrFontDialogTitle);
  const std::optional<QFont> chosen =
      PickFont(m.MainWindow(), list.ListFont(), QString::fromStdString(title.empty() ? "VYX V7.5c" : title));
  if (!chosen) return;
  SaveListboxFont(m.profile, FontAttrsOf(*chosen, ScreenFontResolution()));
  list.SetListFont(*chosen);
}

}  // namespace vyx
