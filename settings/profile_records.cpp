/*
 * Converts window, path-list and font records between structs and fixed-size byte images. The
 * offsets are spelled out in both halves of a Pack and Unpack pair, so a change to one half must
 * be made in the other too, and stored records follow the old layout. Bytes are moved by shifting,
 * which keeps the stored form independent of the host's byte order and of struct padding. The
 * helpers rely on their callers for offsets that fit the buffer.
 */
#include "settings/profile_records.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vyx {
namespace {

// Little-endian field access at a byte offset.
template <typename T>
void Put(std::span<uint8_t> out, std::size_t offset, T value) {
  // Shifting the unsigned form gives a negative value's two's complement bytes, lowest first: an
  // int16_t of -2 is stored as FE FF.
  const auto bits = static_cast<std::make_unsigned_t<T>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) out[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

template <typename T>
T Get(std::span<const uint8_t> in, std::size_t offset) {
  std::make_unsigned_t<T> bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    // Widened before the shift: a bare uint8_t would promote to int, and a top byte of 0x80 or
    // more moved by 24 would reach the sign bit.
    bits |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(in[offset + i]) << (8 * i));
  }
  return static_cast<T>(bits);
}

// A C string in a fixed slot: cut at a NUL and to slot_size - 1 bytes, rest zeros.
void PutText(std::span<uint8_t> out, std::size_t offset, std::size_t slot_size, std::string_view text) {
  // Without a NUL, find returns npos, the largest size, and min picks the slot limit. A 300-byte
  // name in a 260-byte slot keeps 259 bytes and one zero follows.
  text = text.substr(0, std::min(text.find('\0'), slot_size - 1));
  std::ranges::copy(text, out.begin() + static_cast<std::ptrdiff_t>(offset));
  std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(offset + text.size()), slot_size - text.size(), 0);
}

std::string GetText(std::span<const uint8_t> in, std::size_t offset, std::size_t slot_size) {
  // The slot's last byte is left out, so the text is never longer than what PutText can store and
  // packs again unchanged.
  const auto slot = in.subspan(offset, slot_size - 1);
  const auto end = std::ranges::find(slot, uint8_t{0});
  return std::string(slot.begin(), end);
}

}  // namespace

std::array<uint8_t, kSwpRecordSize> PackSwp(const SwpRecord& swp) {
  std::array<uint8_t, kSwpRecordSize> bytes{};
  Put(bytes, 0, swp.flags);
  Put(bytes, 4, swp.cy);
  Put(bytes, 8, swp.cx);
  Put(bytes, 12, swp.y);
  Put(bytes, 16, swp.x);
  Put(bytes, 20, swp.insert_behind);
  Put(bytes, 24, swp.window);
  Put(bytes, 28, swp.reserved1);
  Put(bytes, 32, swp.reserved2);
  return bytes;
}

SwpRecord UnpackSwp(std::span<const uint8_t, kSwpRecordSize> bytes) {
  SwpRecord swp;
  swp.flags = Get<uint32_t>(bytes, 0);
  swp.cy = Get<int32_t>(bytes, 4);
  swp.cx = Get<int32_t>(bytes, 8);
  swp.y = Get<int32_t>(bytes, 12);
  swp.x = Get<int32_t>(bytes, 16);
  swp.insert_behind = Get<uint32_t>(bytes, 20);
  swp.window = Get<uint32_t>(bytes, 24);
  swp.reserved1 = Get<uint32_t>(bytes, 28);
  swp.reserved2 = Get<uint32_t>(bytes, 32);
  return swp;
}

std::vector<uint8_t> PackPathItems(const PathItemsBlock& block) {
  std::vector<uint8_t> bytes(kPathItemsBlockSize, 0);
  // The cap also keeps the last slot inside the block: it starts at 6 + 99 * 260 = 25746 and ends
  // at 26006.
  const std::size_t count = std::min(block.names.size(), kMaxPathItems);
  Put(std::span(bytes), 0, static_cast<int16_t>(count));
  Put(std::span(bytes), 2, block.reserved);
  Put(std::span(bytes), 4, block.current_index);
  for (std::size_t i = 0; i < count; ++i) {
    PutText(bytes, kPathItemsHeaderSize + i * kPathItemSlotSize, kPathItemSlotSize, block.names[i]);
  }
  return bytes;
}

PathItemsBlock UnpackPathItems(std::span<const uint8_t, kPathItemsBlockSize> bytes) {
  PathItemsBlock block;
  const int16_t stored_count = Get<int16_t>(bytes, 0);
  // Clamped while still signed: a stored -1 becomes 0, whereas converted to size_t first it would
  // be huge and end up as 100.
  const auto count = static_cast<std::size_t>(std::clamp<int16_t>(stored_count, 0, kMaxPathItems));
  block.reserved = Get<uint16_t>(bytes, 2);
  block.current_index = Get<uint16_t>(bytes, 4);
  block.names.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // An empty slot below the count is kept as an empty name, so later names keep their index.
    block.names.push_back(GetText(bytes, kPathItemsHeaderSize + i * kPathItemSlotSize, kPathItemSlotSize));
  }
  return block;
}

std::array<uint8_t, kFontAttrsSize> PackFontAttrs(const FontAttrs& font) {
  std::array<uint8_t, kFontAttrsSize> bytes{};
  Put(bytes, 0, font.record_length);
  Put(bytes, 2, font.selection);
  Put(bytes, 4, font.match);
  PutText(bytes, 8, kFaceNameSize, font.face_name);
  Put(bytes, 40, font.registry_id);
  Put(bytes, 42, font.code_page);
  Put(bytes, 44, font.max_baseline_ext);
  Put(bytes, 48, font.ave_char_width);
  Put(bytes, 52, font.type);
  Put(bytes, 54, font.font_use);
  return bytes;
}

FontAttrs UnpackFontAttrs(std::span<const uint8_t, kFontAttrsSize> bytes) {
  FontAttrs font;
  font.record_length = Get<uint16_t>(bytes, 0);
  font.selection = Get<uint16_t>(bytes, 2);
  font.match = Get<int32_t>(bytes, 4);
  font.face_name = GetText(bytes, 8, kFaceNameSize);
  font.registry_id = Get<uint16_t>(bytes, 40);
  font.code_page = Get<uint16_t>(bytes, 42);
  font.max_baseline_ext = Get<int32_t>(bytes, 44);
  font.ave_char_width = Get<int32_t>(bytes, 48);
  font.type = Get<uint16_t>(bytes, 52);
  font.font_use = Get<uint16_t>(bytes, 54);
  return font;
}

}  // namespace vyx
