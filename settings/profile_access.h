// Typed reads and writes of the profile keys of profile_keys.h. A read never
// fails: a missing, damaged or oversized value yields the key's default or
// the value cut to the key's size. A write stores the value cut the same
// way and returns the return code of rewriting the file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos_types.h"
#include "settings/profile_file.h"
#include "settings/profile_keys.h"

namespace vyx {

// The text of a string key: the stored text cut at a NUL and to size - 1
// bytes; the default when missing (or empty, for keys that say so).
std::string ReadString(const Profile& profile, const StringKey& key);

// The number a string key's text begins with ("12abc" is 12), or the number
// its default begins with when the text holds none.
int64_t ReadNumberText(const Profile& profile, const StringKey& key);

// An integer key; the default when missing, without a number or outside 32 bits.
int32_t ReadInteger(const Profile& profile, const IntegerKey& key);

// A data key: exactly key.size bytes, the stored ones over zeros (cut to
// the size). All zeros when missing or not well-formed hex.
std::vector<uint8_t> ReadData(const Profile& profile, const DataKey& key);

// A number-data key: the stored little-endian bytes over the default's;
// the default when missing, not hex, or (for keys that say so) 0.
int32_t ReadNumberData(const Profile& profile, const NumberDataKey& key);

// A value of any section (for example "PM_National"), in plain text; nullopt
// when absent.
std::optional<std::string> ReadSectionText(const Profile& profile, std::string_view section, std::string_view key);

// Several keys of "VYX.0" written with one rewrite of the file. A data
// value whose length differs from the key's size makes Commit return
// ERROR_INVALID_PARAMETER without writing anything.
class ProfileWrite {
 public:
  ProfileWrite& Set(const StringKey& key, std::string_view value);   // cut as ReadString cuts
  ProfileWrite& SetNumberText(const StringKey& key, int64_t value);  // decimal text
  ProfileWrite& Set(const IntegerKey& key, int32_t value);
  ProfileWrite& Set(const DataKey& key, std::span<const uint8_t> bytes);
  ProfileWrite& Set(const NumberDataKey& key, int32_t value);

  // Writes the collected keys; NO_ERROR or the return code of Profile::Write.
  APIRET Commit(Profile& profile) const;

 private:
  std::vector<std::pair<std::string, std::string>> entries_;  // key, stored spelling
  bool invalid_ = false;
};

// Single-key writes.
APIRET WriteString(Profile& profile, const StringKey& key, std::string_view value);
APIRET WriteNumberText(Profile& profile, const StringKey& key, int64_t value);
APIRET WriteInteger(Profile& profile, const IntegerKey& key, int32_t value);
APIRET WriteData(Profile& profile, const DataKey& key, std::span<const uint8_t> bytes);
APIRET WriteNumberData(Profile& profile, const NumberDataKey& key, int32_t value);
APIRET WriteSectionText(Profile& profile, std::string_view section, std::string_view key, std::string_view value);

}  // namespace vyx
