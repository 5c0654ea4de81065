/*
 * Fills the working options record from the profile and writes it back. Numbers pass a range check
 * and flags a 16-bit check, both of which fall back to the key's default; bubble help comes
 * through LoadBubbleHelp instead. Saving collects all the keys in one ProfileWrite and commits
 * once, and only the file size limit is bounded on the way out.
 */
#include "settings/profile_working_options.h"

#include <limits>

#include "settings/profile_access.h"
#include "settings/profile_codec.h"
#include "settings/profile_settings.h"

namespace vyx {
namespace {

using namespace profile_keys;

constexpr int64_t kMaxThreadsLimit = 4095;
constexpr int64_t kMaxContextLines = 99;

// The number of a text key when it lies in [low, high], else the default's.
int64_t NumberInRange(const Profile& profile, const StringKey& key, int64_t low, int64_t high) {
  const int64_t value = ReadNumberText(profile, key);
  if (value >= low && value <= high) return value;
  // Replaced, not clamped: a threads limit of 5000 gives the default, not 4095. The default is not
  // held against low and high, and one that does not parse gives 0.
  return ParseProfileInteger(key.default_value).value_or(0);
}

int16_t Flag(const Profile& profile, const IntegerKey& key) {
  const int32_t value = ReadInteger(profile, key);
  // Tested before the cast, which keeps just the low 16 bits: 65537 would become 1.
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    return static_cast<int16_t>(key.default_value);
  }
  return static_cast<int16_t>(value);
}

}  // namespace

WorkingOptions LoadWorkingOptions(const Profile& profile) {
  WorkingOptions options;
  options.file_size_limit =
      static_cast<uint64_t>(NumberInRange(profile, kFileSizeLimit, 0, std::numeric_limits<int64_t>::max()));
  options.threads_limit = static_cast<int32_t>(NumberInRange(profile, kThreadsLimit, 1, kMaxThreadsLimit));
  options.schedule_method = Flag(profile, kScheduleMethod);
  options.warn_on_access_denied = Flag(profile, kWarnOnAccessDenied);
  options.warn_on_replace_strings = Flag(profile, kWarnOnReplaceStrings);
  options.verbose_search_results = Flag(profile, kVerboseSearchResults);
  options.display_found_line = Flag(profile, kDispFoundLine);
  options.context_lines = static_cast<int32_t>(NumberInRange(profile, kContextLines, 0, kMaxContextLines));
  options.bubble_help = LoadBubbleHelp(profile);
  // Anything but 1 is off for these two, while the flags above keep the stored number.
  options.regular_expressions = Flag(profile, kRegularExpressions) == 1 ? 1 : 0;
  options.regex_utf8 = Flag(profile, kRegexUTF8) == 1 ? 1 : 0;
  return options;
}

APIRET SaveWorkingOptions(Profile& profile, const WorkingOptions& options) {
  // Loading treats the limit as signed, so a larger value is stored as the int64_t maximum; a
  // plain cast would make it negative, and it would read back as the default.
  const int64_t file_size_limit = options.file_size_limit > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                      ? std::numeric_limits<int64_t>::max()
                                      : static_cast<int64_t>(options.file_size_limit);
  return ProfileWrite()
      .SetNumberText(kFileSizeLimit, file_size_limit)
      .SetNumberText(kThreadsLimit, options.threads_limit)
      .Set(kScheduleMethod, options.schedule_method)
      .Set(kWarnOnAccessDenied, options.warn_on_access_denied)
      .Set(kWarnOnReplaceStrings, options.warn_on_replace_strings)
      .Set(kVerboseSearchResults, options.verbose_search_results)
      .Set(kDispFoundLine, options.display_found_line)
      .SetNumberText(kContextLines, options.context_lines)
      .Set(kBubbleHelp, options.bubble_help)
      .Set(kRegularExpressions, options.regular_expressions)
      .Set(kRegexUTF8, options.regex_utf8)
      .Commit(profile);
}

}  // namespace vyx
