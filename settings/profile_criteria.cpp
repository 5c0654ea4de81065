/*
 * Packs the search criteria into a fixed 64-byte record and rebuilds them from it. Writer and
 * Reader each move a cursor through the record, so packing and unpacking must handle the fields in
 * the same order and with the same widths. Loading passes the bytes from ReadData to
 * UnpackSizeDateCriteria, which replaces unusable fields; saving hands the packed record to
 * WriteData.
 */
#include "settings/profile_criteria.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "settings/profile_access.h"
#include "settings/profile_keys.h"

namespace vyx {
namespace {

// Widths include the closing NUL, leaving 9 and 10 characters of text. The record adds up as 20 +
// 10 + 11 + 11 + 8 + 4 = 64 bytes.
constexpr std::size_t kSizeTextBytes = 10;
constexpr std::size_t kDateTextBytes = 11;

// Appends fields at a cursor without checking bounds, so the widths written must total no more
// than the record size. It refers to the caller's array, which must outlive it.
class Writer {
 public:
  explicit Writer(std::array<uint8_t, kSizeDateRecordSize>& out) : out_(out) {}
  void U32(uint32_t v) {
    // Low byte first whatever the host's byte order: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) out_[pos_++] = static_cast<uint8_t>(v >> (8 * i));
  }
  void U16(uint16_t v) {
    out_[pos_++] = static_cast<uint8_t>(v);
    out_[pos_++] = static_cast<uint8_t>(v >> 8);
  }
  void Text(std::string_view text, std::size_t width) {  // NUL-padded, always NUL-ended
    // Only the text is copied; the padding and closing NUL are the zeros the array already holds.
    const std::size_t n = std::min(text.size(), width - 1);
    std::copy_n(text.begin(), n, out_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ += width;
  }

 private:
  std::array<uint8_t, kSizeDateRecordSize>& out_;
  std::size_t pos_ = 0;
};

class Reader {
 public:
  explicit Reader(std::span<const uint8_t, kSizeDateRecordSize> in) : in_(in) {}
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in_[pos_++]) << (8 * i);
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint16_t U16() {
    const uint16_t v = static_cast<uint16_t>(in_[pos_] | in_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }
  // The text up to its NUL; empty when it holds a byte that is not printable ASCII.
  std::string Text(std::size_t width) {
    std::string text;
    for (std::size_t i = 0; i < width - 1 && in_[pos_ + i] != 0; ++i) text.push_back(static_cast<char>(in_[pos_ + i]));
    // Moves by the full width however short the text was, so the next field starts at its proper
    // place.
    pos_ += width;
    const bool printable = std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
    return printable ? text : std::string();
  }

 private:
  std::span<const uint8_t, kSizeDateRecordSize> in_;
  std::size_t pos_ = 0;
};

int32_t Flag(int32_t stored) { return stored != 0 ? 1 : 0; }

int32_t OneOf(int32_t stored, std::initializer_list<int32_t> allowed, int32_t fallback) {
  return std::find(allowed.begin(), allowed.end(), stored) != allowed.end() ? stored : fallback;
}

// False for empty text, so a size criterion without a number is switched off on unpacking.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::array<uint8_t, kSizeDateRecordSize> PackSizeDateCriteria(const SizeDateCriteria& c) {
  std::array<uint8_t, kSizeDateRecordSize> out{};
  Writer w(out);
  w.U32(static_cast<uint32_t>(c.size_on));
  w.U32(static_cast<uint32_t>(c.size_relation));
  w.U32(static_cast<uint32_t>(c.date_on));
  w.U32(static_cast<uint32_t>(c.date_relation));
  // Clamped rather than truncated, so 4294967296 is stored as 4294967295 and not as 0.
  w.U32(static_cast<uint32_t>(std::min<uint64_t>(c.size_value, UINT32_MAX)));
  w.Text(c.size_text, kSizeTextBytes);
  w.Text(c.first_date_text, kDateTextBytes);
  w.Text(c.second_date_text, kDateTextBytes);
  w.U32(static_cast<uint32_t>(c.only_8_3));
  w.U32(static_cast<uint32_t>(c.date_kind));
  w.U16(c.first_date.value);
  w.U16(c.second_date.value);
  return out;
}

SizeDateCriteria UnpackSizeDateCriteria(std::span<const uint8_t, kSizeDateRecordSize> bytes) {
  // Every read moves the cursor, so even the size value that is thrown away must still be read.
  Reader r(bytes);
  SizeDateCriteria c;
  c.size_on = Flag(r.I32());
  c.size_relation = OneOf(r.I32(), {kSizeEqual, kSizeGreaterThan, kSizeLessThan}, c.size_relation);
  c.date_on = Flag(r.I32());
  c.date_relation = OneOf(r.I32(), {kDateOn, kDateAfter, kDateBefore, kDateBetween}, c.date_relation);
  (void)r.U32();  // the size value follows from the size text
  c.size_text = r.Text(kSizeTextBytes);
  c.first_date_text = r.Text(kDateTextBytes);
  c.second_date_text = r.Text(kDateTextBytes);
  c.only_8_3 = Flag(r.I32());
  c.date_kind = OneOf(r.I32(), {kDateLastWrite, kDateLastAccess, kDateCreation}, c.date_kind);
  c.first_date.value = r.U16();
  c.second_date.value = r.U16();
  if (AllDigits(c.size_text.str())) {
    // Cannot throw: the text is all digits and at most 9 long, so the largest value is 999999999.
    c.size_value = std::stoull(c.size_text.str());
  } else {
    c.size_text.clear();
    c.size_on = 0;
  }
  return c;
}

SizeDateCriteria LoadSizeDateCriteria(const Profile& profile) {
  const std::vector<uint8_t> bytes = ReadData(profile, profile_keys::kSizeDateCriteria);
  // ReadData gives all zeros for a missing or malformed value. Unpacking those would set flags and
  // dates to zero instead of leaving the struct's own defaults.
  if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; })) return SizeDateCriteria{};
  // The fixed-size span requires the key's size to be kSizeDateRecordSize, because ReadData
  // returns exactly as many bytes as the key states.
  return UnpackSizeDateCriteria(std::span<const uint8_t, kSizeDateRecordSize>(bytes.data(), kSizeDateRecordSize));
}

APIRET SaveSizeDateCriteria(Profile& profile, const SizeDateCriteria& criteria) {
  return WriteData(profile, profile_keys::kSizeDateCriteria, PackSizeDateCriteria(criteria));
}

}  // namespace vyx
