// Bubble-help texts: one entry per control, keyed by the control's id and
// kept in id order. A text may be up to 127 characters long.
#include <array>

#include "resources/string_table.h"

namespace vyx::res {

namespace {

constexpr std::array<ResString, 0> kBubbleHelpStrings{};

}  // namespace

std::span<const ResString> BubbleHelpStrings() { return kBubbleHelpStrings; }

}  // namespace vyx::res
