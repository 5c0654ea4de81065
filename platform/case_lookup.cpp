/*
 * Finds names in host directories without regard to ASCII case. LookUpComponents walks down from
 * the root, asks FindEntryName for one component at a time and uses the spelling found on disk to
 * form the directory for the next step.
 */
#include "platform/case_lookup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace vyx {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

std::optional<std::string> FindEntryName(const std::string& host_dir, std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  const std::string exact = host_dir + (host_dir.ends_with('/') ? "" : "/") + std::string(name);
  struct stat st {};
  // lstat also accepts a dangling link. Only when this test fails is the whole directory read.
  if (lstat(exact.c_str(), &st) == 0) return std::string(name);

  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(host_dir.c_str()), closedir);
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    // readdir promises no order, so keeping the lowest match makes the result repeatable: with
    // "Readme" and "README" on disk, "readme" gives "README".
    if (EqualsIgnoringAsciiCase(candidate, name) && (!best || candidate < *best)) best = std::string(candidate);
  }
  return best;
}

LookedUpPath LookUpComponents(const std::string& root, std::span<const std::string> components) {
  LookedUpPath result;
  result.host_path = root;
  for (const std::string& component : components) {
    std::optional<std::string> found;
    if (result.exists) found = FindEntryName(result.host_path, component);
    if (!found) result.exists = false;
    result.names.push_back(found ? *found : component);
    // A root of "/" already ends in the separator.
    if (!result.host_path.ends_with('/')) result.host_path += '/';
    result.host_path += result.names.back();
  }
  return result;
}

}  // namespace vyx
