// Where the statements of CONFIG.SYS come from on this host: the file the
// user named, the boot drive's CONFIG.SYS, or, when there is neither, a
// read-only CONFIG.SYS text made from the process environment, so that the
// path lists the user really has (PATH, LD_LIBRARY_PATH ...) can be listed,
// searched and checked like the statements of a CONFIG.SYS file.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vyx {

// The name that stands for the environment's text wherever a CONFIG.SYS
// name goes. It is no valid DOS file name, so no file can be taken for it.
inline constexpr std::string_view kEnvironmentConfigSys = "<environment>";

// True for kEnvironmentConfigSys.
bool IsEnvironmentConfigSys(std::string_view name);

struct ConfigSysSource {
  std::string name;         // the file's DOS name, or kEnvironmentConfigSys
  bool configured = false;  // named by VYX_CONFIG_SYS or the profile

  bool from_environment() const { return IsEnvironmentConfigSys(name); }
};

// The environment variable VYX_CONFIG_SYS, else profile_name (the profile's
// "ConfigSysName"), names the file when not empty; a host path ("/etc/x")
// is given in its DOS form (as it stands when no drive holds it). Otherwise
// "CONFIG.SYS" in the root of the boot drive when it exists (in any case);
// otherwise the environment. A named file is taken whether it exists or
// not, so that reading it reports what is wrong.
ConfigSysSource LocateConfigSys(std::string_view profile_name);

// The CONFIG.SYS text of the environment: "SET NAME=value" for every
// variable, in name order, with a value that is a list of host paths in its
// DOS form ("SET PATH=C:\usr\bin;C:\bin"; empty, "." and relative
// elements stay as they are, in their places: "/usr/bin::." gives
// "C:\usr\bin;;."; see HostPathListToDos), then "LIBPATH=" with
// LD_LIBRARY_PATH when that is set; every line ends in CR LF. A variable
// whose name or value holds a line end is left out, since it would split
// into lines that are not its own.
std::string EnvironmentConfigSysText();

// The same for the given "NAME=value" entries.
std::string EnvironmentConfigSysText(std::span<const char* const> environment);

}  // namespace vyx
