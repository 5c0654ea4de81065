/*
 * Runs the font dialog over a FontAttrs record and writes the choice back into it. The size
 * travels twice: as 16.16 fixed point in a process-wide value that seeds the next dialog, whoever
 * opens it, and as pixel height and width in the record.
 */
#include "uikit/font_dialog.h"

#include <QFontDialog>
#include <QWidget>

#include <atomic>

#include "resources/resource_library.h"
#include "resources/string_ids.h"
#include "settings/common_routines.h"
#include "settings/font_flags.h"
#include "uikit/display_text.h"
#include "uikit/owner_hiding.h"

namespace vyx {
namespace {

std::atomic<int32_t> g_last_size{0};

// The face name as the record holds it: at most 31 bytes, not cutting a
// UTF-8 sequence in two.
std::string FaceName(const QString& family) {
  std::string name = family.toStdString();
  if (name.size() < kFaceNameSize) return name;
  // name[cut] is the first byte dropped; while it is a continuation byte, the cut moves back to
  // the start of its character. A two-byte character at bytes 30 and 31 moves the cut from 31 to
  // 30.
  std::size_t cut = kFaceNameSize - 1;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  name.resize(cut);
  return name;
}

}  // namespace

QFont FontFromAttrs(const FontAttrs& attrs) {
  QFont font;
  if (!attrs.face_name.empty()) font.setFamily(DisplayText(attrs.face_name));
  font.setBold((attrs.selection & kFontSelBold) != 0);
  font.setItalic((attrs.selection & kFontSelItalic) != 0);
  font.setUnderline((attrs.selection & kFontSelUnderscore) != 0);
  font.setStrikeOut((attrs.selection & kFontSelStrikeout) != 0);
  return font;
}

FontAttrs AttrsFromFont(const QFont& font) {
  FontAttrs attrs;
  attrs.record_length = static_cast<uint16_t>(kFontAttrsSize);
  attrs.face_name = FaceName(font.family());
  if (font.bold()) attrs.selection |= kFontSelBold;
  if (font.italic()) attrs.selection |= kFontSelItalic;
  if (font.underline()) attrs.selection |= kFontSelUnderscore;
  if (font.strikeOut()) attrs.selection |= kFontSelStrikeout;
  attrs.font_use = kFontUseOutline;
  return attrs;
}

int32_t LastChosenFontSize() { return g_last_size.load(); }

int SetFont(QWidget& owner, FontAttrs& font, int32_t* chosen_size) {
  // Declared before the dialog and so destroyed after it, which brings the owner back on each
  // return below.
  HiddenOwner hidden(owner);
  const std::string title = LoadResString(kStrFontDialogTitle);
  if (title.empty()) {
    ErrorBox("Can't load message in function SetFont.");
    return 0;
  }

  QFont initial = FontFromAttrs(font);
  // The last chosen size wins over the record's own height, which counts only until the first
  // choice.
  if (const int32_t last = g_last_size.load(); last > 0) {
    initial.setPointSizeF(last / 65536.0);
  } else if (font.max_baseline_ext > 0) {
    // Unlike FontWithSize, this does not round: 13 pixels at 96 dpi start the dialog at 9.75
    // points.
    initial.setPointSizeF(font.max_baseline_ext * 72.0 / owner.logicalDpiY());
  }

  QFontDialog dialog(initial, &owner);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  dialog.setWindowTitle(DisplayText(title));
  if (dialog.exec() != QDialog::Accepted) return 1;

  const QFont chosen = dialog.selectedFont();
  // A font sized in pixels has no point size; 12 points stand in for it.
  const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : 12.0;
  const auto fixed = static_cast<int32_t>(points * 65536);
  g_last_size = fixed;
  if (chosen_size) *chosen_size = fixed;
  // This replaces the whole record, so the height and width must be set after it.
  font = AttrsFromFont(chosen);
  // An outline font gets its height and average width for the size on the screen.
  font.max_baseline_ext = static_cast<int32_t>(fixed / 65536.0 / 72.0 * owner.logicalDpiY());
  // The em width at the horizontal resolution, not a measured average: 10 points at 96 dpi give
  // 13.
  font.ave_char_width = static_cast<int32_t>(fixed / 65536.0 / 72.0 * owner.logicalDpiX());
  return 0;
}

}  // namespace vyx
