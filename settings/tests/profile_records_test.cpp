/*
 * Pins the byte layout of the packed profile records and checks that unpacking gives the values
 * back. The layout tests pack a record with a different value in each field, then compare slices
 * at fixed offsets with the expected little-endian bytes, so swapped fields or a wrong byte order
 * show up. The path item tests also feed in oversized names and counts, which have to be cut to
 * fit the block.
 */
#include "settings/profile_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vyx {
namespace {

// The little-endian bytes of value, `size` of them.
std::vector<uint8_t> Le(uint64_t value, std::size_t size) {
  // The lowest byte comes first: Le(850, 2) gives 52 03 in hex. The size must be at most 8, as a
  // shift by 64 or more is undefined.
  std::vector<uint8_t> bytes;
  for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  return bytes;
}

template <typename Bytes>
std::vector<uint8_t> Slice(const Bytes& bytes, std::size_t offset, std::size_t size) {
  return std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                              bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

TEST(ProfileRecords, WindowPositionLayout) {
  // The record holds cy before cx and y before x. Negative values are compared through uint32_t:
  // -230 is FFFFFF1A, stored as 1A FF FF FF.
  const SwpRecord swp{0x11223344u, -230, 380, -5, 70000, 0xA1u, 0xB2u, 0xC3u, 0xD4u};
  const auto bytes = PackSwp(swp);
  const struct {
    const char* field;
    std::size_t offset;
    uint64_t value;
  } fields[] = {
      {"flags", 0, 0x11223344u},
      {"cy", 4, static_cast<uint32_t>(-230)},
      {"cx", 8, 380},
      {"y", 12, static_cast<uint32_t>(-5)},
      {"x", 16, 70000},
      {"insert behind", 20, 0xA1},
      {"window", 24, 0xB2},
      {"reserved 1", 28, 0xC3},
      {"reserved 2", 32, 0xD4},
  };
  for (const auto& f : fields) EXPECT_EQ(Slice(bytes, f.offset, 4), Le(f.value, 4)) << f.field;
  EXPECT_EQ(UnpackSwp(bytes), swp);
}

TEST(ProfileRecords, FontAttributesLayout) {
  FontAttrs font{56, 0x0102, -3, "Mono Sans", 0x0304, 850, 16, 7, 0x0506, 0x0708};
  const auto bytes = PackFontAttrs(font);
  const struct {
    const char* field;
    std::size_t offset, size;
    uint64_t value;
  } fields[] = {
      {"record length", 0, 2, 56},    {"selection", 2, 2, 0x0102}, {"match", 4, 4, static_cast<uint32_t>(-3)},
      {"registry id", 40, 2, 0x0304}, {"code page", 42, 2, 850},   {"max baseline", 44, 4, 16},
      {"average width", 48, 4, 7},    {"type", 52, 2, 0x0506},     {"use", 54, 2, 0x0708},
  };
  for (const auto& f : fields) EXPECT_EQ(Slice(bytes, f.offset, f.size), Le(f.value, f.size)) << f.field;
  std::vector<uint8_t> face(32, 0);
  std::copy_n("Mono Sans", 9, face.begin());
  EXPECT_EQ(Slice(bytes, 8, 32), face);
  EXPECT_EQ(UnpackFontAttrs(bytes), font);

  font.face_name = std::string(40, 'F');  // longer than the 32-byte field
  EXPECT_EQ(UnpackFontAttrs(PackFontAttrs(font)).face_name, std::string(31, 'F'));
}

TEST(ProfileRecords, PathItemsLayoutAndLimits) {
  PathItemsBlock block;
  block.reserved = 0x1234;
  block.current_index = 7;
  block.names = {"C:\\", "D:\\WORK", std::string(300, 'p')};
  const std::vector<uint8_t> bytes = PackPathItems(block);
  // Ends the test on a wrong size, since the slices and fixed-size spans below are undefined for a
  // shorter vector.
  ASSERT_EQ(bytes.size(), kPathItemsBlockSize);
  EXPECT_EQ(Slice(bytes, 0, 6), (std::vector<uint8_t>{3, 0, 0x34, 0x12, 7, 0}));
  // The header takes 6 bytes and each name a slot of 260, so the second name starts at 266.
  EXPECT_EQ(Slice(bytes, 6 + 260, 8), (std::vector<uint8_t>{'D', ':', '\\', 'W', 'O', 'R', 'K', 0}));
  EXPECT_EQ(bytes[6 + 2 * 260 + 258], 'p');
  EXPECT_EQ(bytes[6 + 2 * 260 + 259], 0);  // a long name is cut to leave its NUL

  block.names[2] = std::string(259, 'p');
  // The span points into the temporary vector from PackPathItems, which lives only until the end
  // of this full expression. Keeping the span in a variable would leave it dangling.
  EXPECT_EQ(UnpackPathItems(std::span<const uint8_t, kPathItemsBlockSize>(PackPathItems(block))), block);

  PathItemsBlock too_many;
  too_many.names.assign(120, "X:\\");
  EXPECT_EQ(UnpackPathItems(std::span<const uint8_t, kPathItemsBlockSize>(PackPathItems(too_many))).names.size(),
            kMaxPathItems);
}

TEST(ProfileRecords, StoredPathItemCountIsKeptInRange) {
  const struct {
    const char* name;
    int16_t count;
    std::size_t expected_names;
  } cases[] = {
      {"negative", -1, 0},        {"zero with filled slots", 0, 0}, {"three", 3, 3},
      {"one too many", 101, 100}, {"largest", 32767, 100},
  };
  for (const auto& c : cases) {
    // Without a NUL to stop at, each read must end by itself after 259 characters. The count is
    // stored low byte first: 101 is 65 00 in hex and must come down to 100.
    std::vector<uint8_t> bytes(kPathItemsBlockSize, 'n');  // no NUL anywhere in the slots
    bytes[0] = static_cast<uint8_t>(c.count);
    bytes[1] = static_cast<uint8_t>(static_cast<uint16_t>(c.count) >> 8);
    const PathItemsBlock block = UnpackPathItems(std::span<const uint8_t, kPathItemsBlockSize>(bytes));
    ASSERT_EQ(block.names.size(), c.expected_names) << c.name;
    for (const std::string& name : block.names) EXPECT_EQ(name, std::string(259, 'n')) << c.name;
  }
}

}  // namespace
}  // namespace vyx
