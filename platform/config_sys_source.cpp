/*
 * Chooses the source of the CONFIG.SYS statements and can build their text from the process
 * environment. LocateConfigSys returns only a name and reads no file contents; the name
 * kEnvironmentConfigSys stands for the text that EnvironmentConfigSysText makes. The form without
 * arguments collects the pointers of environ and passes them to the other, so the environment must
 * not change during the call.
 */
#include "platform/config_sys_source.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/paths.h"
#include "platform/sysinfo.h"

extern char** environ;

namespace vyx {
namespace {

bool HoldsLineEnd(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A name without a host path counts as missing, and so does a directory. stat follows links, so a
// link to a file counts as a file.
bool FileExists(std::string_view dos_name) {
  const std::optional<std::string> host = DosToHost(dos_name);
  struct stat st {};
  return host && stat(host->c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

bool IsEnvironmentConfigSys(std::string_view name) { return name == kEnvironmentConfigSys; }

ConfigSysSource LocateConfigSys(std::string_view profile_name) {
  const char* env = std::getenv("VYX_CONFIG_SYS");
  // An empty variable is treated as unset and leaves the choice to the profile.
  const std::string_view named = env != nullptr && *env != '\0' ? std::string_view(env) : profile_name;
  if (!named.empty()) {
    if (named.starts_with('/')) return {HostToDos(named).value_or(std::string(named)), true};
    return {std::string(named), true};
  }
  const std::string boot_file = std::string{BootDrive(), ':', '\\'} + "CONFIG.SYS";
  if (FileExists(boot_file)) return {boot_file, false};
  return {std::string(kEnvironmentConfigSys), false};
}

std::string EnvironmentConfigSysText(std::span<const char* const> environment) {
  // Both members are views into the caller's entries, which must stay alive until the text is
  // built.
  struct Variable {
    std::string_view name;
    std::string_view value;
  };
  std::vector<Variable> variables;
  for (const char* entry : environment) {
    if (entry == nullptr) continue;
    const std::string_view text(entry);
    const size_t equals = text.find('=');
    // The name ends at the first "=": "A=b=c" gives A and "b=c", while "=x" is skipped.
    if (equals == 0 || equals == std::string_view::npos || HoldsLineEnd(text)) continue;
    variables.push_back({text.substr(0, equals), text.substr(equals + 1)});
  }
  // The sort must be stable: equal names keep their environment order, and unique then keeps the
  // earliest.
  std::stable_sort(variables.begin(), variables.end(),
                   [](const Variable& a, const Variable& b) { return a.name < b.name; });
  // A name given twice counts once, with the value getenv would give.
  variables.erase(std::unique(variables.begin(), variables.end(),
                              [](const Variable& a, const Variable& b) { return a.name == b.name; }),
                  variables.end());

  auto shown = [](std::string_view value) { return HostPathListToDos(value).value_or(std::string(value)); };
  std::string text;
  // Points into variables, which no longer changes from here on.
  const Variable* library_path = nullptr;
  for (const Variable& v : variables) {
    text += "SET " + std::string(v.name) + "=" + shown(v.value) + "\r\n";
    if (v.name == "LD_LIBRARY_PATH") library_path = &v;
  }
  if (library_path) text += "LIBPATH=" + shown(library_path->value) + "\r\n";
  return text;
}

std::string EnvironmentConfigSysText() {
  std::vector<const char*> entries;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) entries.push_back(*e);
  return EnvironmentConfigSysText(entries);
}

}  // namespace vyx
