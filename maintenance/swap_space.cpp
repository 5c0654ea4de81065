/*
 * Keeps one name between calls: Locate() sets it, and SizeKb() turns it into a size read afresh
 * each time, replacing the name when it no longer leads to anything. An empty name_ sends SizeKb()
 * to the largest swap area, and a failed Locate() leaves it empty too, so callers must heed its
 * result.
 */
#include "maintenance/swap_space.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "maintenance/config_sys.h"
#include "platform/config_sys_source.h"
#include "platform/paths.h"
#include "settings/common_routines.h"
#include "settings/profile_access.h"

namespace vyx {

SwapSpace::SwapSpace(Profile& profile, std::string config_name, std::string proc_root)
    : profile_(profile), config_name_(std::move(config_name)), proc_root_(std::move(proc_root)) {}

bool SwapSpace::Locate() {
  name_.clear();
  const std::string stored = ReadString(profile_, profile_keys::kSwapperDatDir);
  const bool nothing_stored = stored.empty() || stored == profile_keys::kSwapperDatDir.default_value;
  // The environment has no SWAPPATH statement: without a stored name the
  // system's own swap areas are shown, and nothing is missing.
  if (IsEnvironmentConfigSys(config_name_) && nothing_stored) return true;
  const std::optional<std::string> name = SwapperPath(profile_, config_name_, 2);
  if (!name) {
    ErrorBox("Error retrieving SWAPPER.DAT path.");
    return false;
  }
  name_ = *name;
  return true;
}

std::optional<uint64_t> SwapSpace::SizeOf(const std::string& name) const {
  const std::optional<std::string> host = name.starts_with('/') ? std::optional<std::string>(name) : DosToHost(name);
  if (!host) return std::nullopt;
  // The swap table is asked before the file system because stat gives a size of 0 for a
  // partition's device node.
  if (const auto areas = ReadSwapAreas(proc_root_)) {
    for (const SwapArea& area : *areas) {
      if (area.host_path == *host) return area.size_kb;
    }
  }
  struct stat st {};
  if (stat(host->c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  // Rounds down: a file of 1536 bytes counts as 1 KiB.
  return static_cast<uint64_t>(st.st_size) / 1024;
}

std::optional<uint64_t> SwapSpace::SizeKb() {
  if (name_.empty()) {
    const auto areas = ReadSwapAreas(proc_root_);
    // An unreadable table and an empty one both give 0 without a message.
    if (!areas || areas->empty()) return 0;
    return std::max_element(areas->begin(), areas->end(),
                            [](const SwapArea& a, const SwapArea& b) { return a.size_kb < b.size_kb; })
        ->size_kb;
  }
  if (const auto size = SizeOf(name_)) return size;
  if (const std::optional<std::string> again = SwapperPath(profile_, config_name_, 1)) {
    // Kept even if its size cannot be read either, so the message below shows the newly found
    // name.
    name_ = *again;
    if (const auto size = SizeOf(name_)) return size;
  }
  ErrorBoxFormat("DosFindFirst error retrieving file %s. Enter it in the configuration menu!", name_.c_str());
  return std::nullopt;
}

}  // namespace vyx
