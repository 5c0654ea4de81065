// The one exported entry of the resource library.
#include "resources/vyxres.h"

#include <algorithm>
#include <cstring>

#include "resources/pointer_table.h"
#include "resources/string_table.h"

namespace {

// The table must be in ascending id order for the binary search. For an absent id the search stops
// at the next higher one, as 603 stops at 604, so the ids are compared before the entry is
// returned.
const vyx::res::ResString* FindIn(std::span<const vyx::res::ResString> table, int id) {
  auto it = std::lower_bound(table.begin(), table.end(), id,
                             [](const vyx::res::ResString& s, int wanted) { return s.id < wanted; });
  return it != table.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* VyxResFind(int type, int id, size_t* size) {
  if (type == VYXRES_POINTER || type == VYXRES_BITMAP) {
    const std::span<const char* const> lines =
        type == VYXRES_POINTER ? vyx::res::PointerLines(id) : vyx::res::BitmapLines(id);
    // An absent id gives an empty span, so the size becomes 0 along with the null result.
    if (size) *size = lines.size_bytes();
    return lines.empty() ? nullptr : lines.data();
  }
  const vyx::res::ResString* found = nullptr;
  if (type == VYXRES_STRING) {
    // Both tables share one resource type, so an id present in both would give the message text.
    found = FindIn(vyx::res::MessageStrings(), id);
    if (!found) found = FindIn(vyx::res::BubbleHelpStrings(), id);
  }
  if (size) *size = found ? std::strlen(found->text) : 0;
  return found ? found->text : nullptr;
}
