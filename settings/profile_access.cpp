/*
 * Reads and writes typed settings on top of the profile's stored texts. A read decodes the stored
 * text, fits it to the key's size and falls back to the key's default, or to zeros for raw data,
 * when the value is missing or unusable. Keyed writes gather encoded values in a ProfileWrite,
 * whose Commit hands them to the profile in one call.
 */
#include "settings/profile_access.h"

#include <algorithm>
#include <limits>

#include "settings/profile_codec.h"

namespace vyx {
namespace {

// A text as a buffer of `size` bytes with its NUL holds it.
std::string_view CutToKey(std::string_view text, const StringKey& key) {
  // key.size counts the NUL, so a size of 10 keeps at most 9 bytes. The result is a view into text
  // and must not outlive it, which is why ReadString copies it within the same statement.
  return text.substr(0, std::min(text.find('\0'), key.size - 1));
}

// The low byte comes first: 300 in two bytes is 2C 01. Sizes below four drop the high bytes, and
// sizes above four are padded with zeros.
std::vector<uint8_t> LittleEndian(int32_t value, std::size_t size) {
  std::vector<uint8_t> bytes(size);
  const auto bits = static_cast<uint32_t>(value);
  for (std::size_t i = 0; i < size && i < 4; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  return bytes;
}

int32_t FromLittleEndian(std::span<const uint8_t> bytes) {
  uint32_t bits = 0;
  for (std::size_t i = 0; i < bytes.size() && i < 4; ++i) bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  // Below four bytes only a two-byte value carries a sign: FF FF gives -1, while a single FF gives
  // 255.
  if (bytes.size() == 2) return static_cast<int16_t>(bits);
  return static_cast<int32_t>(bits);
}

// Copies the stored bytes of a data value over the start of buffer; false
// (buffer untouched) when the value is missing or not hex.
bool OverlayStoredBytes(const Profile& profile, std::string_view key, std::span<uint8_t> buffer) {
  const std::optional<std::string> stored = profile.Read(kProfileApp, key);
  if (!stored) return false;
  const std::optional<std::vector<uint8_t>> bytes = DecodeProfileHex(*stored);
  if (!bytes) return false;
  // A shorter stored value leaves the tail of buffer as the caller prepared it; surplus stored
  // bytes are ignored.
  std::copy_n(bytes->begin(), std::min(bytes->size(), buffer.size()), buffer.begin());
  return true;
}

}  // namespace

std::string ReadString(const Profile& profile, const StringKey& key) {
  const std::optional<std::string> stored = profile.Read(kProfileApp, key.name);
  if (!stored) return std::string(key.default_value);
  const std::string text(CutToKey(DecodeProfileText(*stored), key));
  if (text.empty() && key.empty_means_default) return std::string(key.default_value);
  return text;
}

int64_t ReadNumberText(const Profile& profile, const StringKey& key) {
  if (const auto number = ParseProfileInteger(ReadString(profile, key))) return *number;
  return ParseProfileInteger(key.default_value).value_or(0);
}

int32_t ReadInteger(const Profile& profile, const IntegerKey& key) {
  const std::optional<std::string> stored = profile.Read(kProfileApp, key.name);
  if (!stored) return key.default_value;
  const std::optional<int64_t> number = ParseProfileInteger(DecodeProfileText(*stored));
  // A number outside int32_t gives the default and is not clamped: 2147483648 is treated like text
  // that is no number.
  if (!number || *number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max()) {
    return key.default_value;
  }
  return static_cast<int32_t>(*number);
}

std::vector<uint8_t> ReadData(const Profile& profile, const DataKey& key) {
  std::vector<uint8_t> buffer(key.size, 0);
  OverlayStoredBytes(profile, key.name, buffer);
  return buffer;
}

// Stored bytes shorter than the key merge with the prepared buffer: a single byte 05 over a
// default of 300 in two bytes (2C 01) gives 05 01, which is 261.
int32_t ReadNumberData(const Profile& profile, const NumberDataKey& key) {
  // A key whose 0 means "default" is read over zeros; any other over its default.
  std::vector<uint8_t> buffer =
      key.zero_means_default ? std::vector<uint8_t>(key.size, 0) : LittleEndian(key.default_value, key.size);
  if (!OverlayStoredBytes(profile, key.name, buffer)) return key.default_value;
  const int32_t value = FromLittleEndian(buffer);
  return (value == 0 && key.zero_means_default) ? key.default_value : value;
}

std::optional<std::string> ReadSectionText(const Profile& profile, std::string_view section, std::string_view key) {
  std::optional<std::string> stored = profile.Read(section, key);
  if (!stored) return std::nullopt;
  return DecodeProfileText(*stored);
}

ProfileWrite& ProfileWrite::Set(const StringKey& key, std::string_view value) {
  // Cutting comes before encoding, so the limit applies to the plain text, as it does in
  // ReadString.
  entries_.emplace_back(key.name, EncodeProfileText(CutToKey(value, key)));
  return *this;
}

ProfileWrite& ProfileWrite::SetNumberText(const StringKey& key, int64_t value) {
  // The digits pass through CutToKey, so the key needs room for the sign, all digits and the NUL.
  return Set(key, std::to_string(value));
}

ProfileWrite& ProfileWrite::Set(const IntegerKey& key, int32_t value) {
  entries_.emplace_back(key.name, std::to_string(value));
  return *this;
}

ProfileWrite& ProfileWrite::Set(const DataKey& key, std::span<const uint8_t> bytes) {
  // One wrong size spoils the whole batch: Commit then refuses it before anything is written, and
  // nothing here clears the flag.
  if (bytes.size() != key.size) invalid_ = true;
  entries_.emplace_back(key.name, EncodeProfileHex(bytes));
  return *this;
}

ProfileWrite& ProfileWrite::Set(const NumberDataKey& key, int32_t value) {
  entries_.emplace_back(key.name, EncodeProfileHex(LittleEndian(value, key.size)));
  return *this;
}

APIRET ProfileWrite::Commit(Profile& profile) const {
  if (invalid_) return ERROR_INVALID_PARAMETER;
  std::vector<ProfileEntry> entries;
  entries.reserve(entries_.size());
  for (const auto& [key, stored] : entries_) entries.push_back(ProfileEntry{key, stored});
  return profile.Write(kProfileApp, entries);
}

// Each call is a profile write of its own; keys that must change together belong in one
// ProfileWrite.
APIRET WriteString(Profile& profile, const StringKey& key, std::string_view value) {
  return ProfileWrite().Set(key, value).Commit(profile);
}

APIRET WriteNumberText(Profile& profile, const StringKey& key, int64_t value) {
  return ProfileWrite().SetNumberText(key, value).Commit(profile);
}

APIRET WriteInteger(Profile& profile, const IntegerKey& key, int32_t value) {
  return ProfileWrite().Set(key, value).Commit(profile);
}

APIRET WriteData(Profile& profile, const DataKey& key, std::span<const uint8_t> bytes) {
  return ProfileWrite().Set(key, bytes).Commit(profile);
}

APIRET WriteNumberData(Profile& profile, const NumberDataKey& key, int32_t value) {
  return ProfileWrite().Set(key, value).Commit(profile);
}

APIRET WriteSectionText(Profile& profile, std::string_view section, std::string_view key, std::string_view value) {
  // There is no key record here, so no size limit is applied to the value.
  return profile.Write(section, key, EncodeProfileText(value));
}

}  // namespace vyx
