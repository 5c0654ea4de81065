// The swap space the system information window shows: the file or
// partition SwapperPath finds (the profile's "SwapperDatDir", else the
// SWAPPATH statement of CONFIG.SYS), or, when the statements come from the
// environment and no name is stored, the largest active swap area of
// /proc/swaps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/memory_info.h"

namespace vyx {

class Profile;

class SwapSpace {
 public:
  // config_name: the CONFIG.SYS in use (kEnvironmentConfigSys possible);
  // proc_root: where /proc is (a fixture directory in tests).
  SwapSpace(Profile& profile, std::string config_name, std::string proc_root = kProcRoot);

  // Finds the name (SwapperPath in mode 2). False after "Error retrieving
  // SWAPPER.DAT path." (and SwapperPath's own message) when there is none.
  bool Locate();

  // The size in KiB now: of the active swap area of that name, else of the
  // file; of the largest active area when no name applies (0 without any).
  // A name not found is looked for anew in CONFIG.SYS (SwapperPath in mode
  // 1, which stores it); still not found: "DosFindFirst error retrieving
  // file %s. Enter it in the configuration menu!" and nullopt.
  std::optional<uint64_t> SizeKb();

  // The DOS name looked at; empty while the largest active area is shown.
  const std::string& name() const { return name_; }

 private:
  std::optional<uint64_t> SizeOf(const std::string& name) const;

  Profile& profile_;
  std::string config_name_;
  std::string proc_root_;
  std::string name_;
};

}  // namespace vyx
