// The fixed-size records stored as data under some profile keys, with their
// byte layout (little-endian, no padding). Packing writes every byte of the
// record; unpacking reads a buffer of exactly the record's size, so a short
// or missing stored value (read into a zero-cleared buffer) yields zeros.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vyx {

// The main window's position and size ("WindowPos"), 36 bytes: flags, cy,
// cx, y, x, insert-behind window, window, two reserved words.
inline constexpr std::size_t kSwpRecordSize = 36;
struct SwpRecord {
  uint32_t flags = 0;
  int32_t cy = 0;
  int32_t cx = 0;
  int32_t y = 0;
  int32_t x = 0;
  uint32_t insert_behind = 0;
  uint32_t window = 0;
  uint32_t reserved1 = 0;
  uint32_t reserved2 = 0;
  friend bool operator==(const SwpRecord&, const SwpRecord&) = default;
};
std::array<uint8_t, kSwpRecordSize> PackSwp(const SwpRecord& swp);
SwpRecord UnpackSwp(std::span<const uint8_t, kSwpRecordSize> bytes);

// A list of path or statement names ("PathItems", "ConfigPathItems",
// "EnvPathItems"), 26 006 bytes: count (int16, 0-100), two reserved words
// (the second holds the current list index for "PathItems"), then 100
// slots of 260 bytes, each a NUL-terminated name.
inline constexpr std::size_t kMaxPathItems = 100;
inline constexpr std::size_t kPathItemSlotSize = 260;
inline constexpr std::size_t kPathItemsHeaderSize = 6;
inline constexpr std::size_t kPathItemsBlockSize = kPathItemsHeaderSize + kMaxPathItems * kPathItemSlotSize;
struct PathItemsBlock {
  uint16_t reserved = 0;
  uint16_t current_index = 0;
  std::vector<std::string> names;  // at most 100, each at most 259 bytes
  friend bool operator==(const PathItemsBlock&, const PathItemsBlock&) = default;
};
// Stores the first 100 names, each cut at a NUL and to 259 bytes; unused
// slots are zeros.
std::vector<uint8_t> PackPathItems(const PathItemsBlock& block);
// A stored count outside 0-100 is taken as the nearest end of that range;
// a slot without a NUL yields its first 259 bytes.
PathItemsBlock UnpackPathItems(std::span<const uint8_t, kPathItemsBlockSize> bytes);

// A font's attributes ("ListboxFont", "Printfont"), 56 bytes: record
// length, selection flags (uint16 each), match number (int32), face name
// (32 bytes, NUL-terminated), registry id, code page (uint16 each), maximum
// baseline extent, average character width (int32 each), type and use
// flags (uint16 each).
inline constexpr std::size_t kFontAttrsSize = 56;
inline constexpr std::size_t kFaceNameSize = 32;
struct FontAttrs {
  uint16_t record_length = 0;
  uint16_t selection = 0;
  int32_t match = 0;
  std::string face_name;  // at most 31 bytes
  uint16_t registry_id = 0;
  uint16_t code_page = 0;
  int32_t max_baseline_ext = 0;
  int32_t ave_char_width = 0;
  uint16_t type = 0;
  uint16_t font_use = 0;
  friend bool operator==(const FontAttrs&, const FontAttrs&) = default;
};
std::array<uint8_t, kFontAttrsSize> PackFontAttrs(const FontAttrs& font);
FontAttrs UnpackFontAttrs(std::span<const uint8_t, kFontAttrsSize> bytes);

}  // namespace vyx
