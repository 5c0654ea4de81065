/*
 * Reads the output list's font from the profile or falls back to a fixed-width one, and applies
 * the user's choice to both profile and list.
 */
#include "shell/list_font.h"


#include <optional>

#include "uikit/fixed_font.h"
#include "settings/profile_settings.h"
#include "shell/main_context.h"
#include "shell/output_list_view.h"
#include "uikit/font_attrs.h"
#include "uikit/font_dialog.h"

namespace vyx {

QFont LoadListFont(Profile& profile) {
  if (const std::optional<FontAttrs> stored = LoadListboxFont(profile)) {
    return FontWithSize(*stored, ScreenFontResolution());
  }
  const QFont font = FixedWidthFont();
  SaveListboxFont(profile, AttrsWithSize(font, ScreenFontResolution()));
  return font;
}

void ChooseListFont(MainContext& m) {
  OutputListView& list = *m.c.hwndOutputLbox;
  FontAttrs attrs = AttrsWithSize(list.ListFont(), ScreenFontResolution());
  int32_t size = 0;
  // A nonzero result leaves the profile and the list as they were.
  if (SetFont(m.MainWindow(), attrs, &size) != 0) return;
  SaveListboxFont(m.profile, attrs);
  QFont chosen = FontFromAttrs(attrs);
  // The size is 16.16 fixed point, so 655360 gives 10 points; otherwise the size from the
  // attributes stays.
  if (size > 0) chosen.setPointSizeF(size / 65536.0);
  list.SetListFont(chosen);
}

}  // namespace vyx
