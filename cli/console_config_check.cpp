/*
 * Completes the session's config_sys request from the command line before a check runs. A typed
 * output name is brought to DOS form and stored in szFile; for an overwrite that field receives
 * the save file's name instead. When either step fails, the reason goes to ErrorBox and the result
 * is false.
 */
#include "cli/console_config_check.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "cli/cli_options.h"
#include "platform/config_sys_source.h"
#include "platform/paths.h"
#include "platform/sysinfo.h"
#include "platform/user_dirs.h"
#include "search/search_session.h"
#include "settings/common_routines.h"
#include "settings/profile_settings.h"

namespace vyx {

std::expected<std::string, std::string> TypedFileToDos(std::string_view typed) {
  // Only a letter and a colon count, so "c:new.sys" is returned unchanged, while "out/new.sys"
  // goes on as a host path.
  const bool dos = typed.size() >= 2 && typed[1] == ':' &&
                   ((typed[0] >= 'A' && typed[0] <= 'Z') || (typed[0] >= 'a' && typed[0] <= 'z'));
  if (dos) return std::string(typed);
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(typed), ec);
  if (ec) return std::unexpected(std::string(typed) + ": " + ec.message());
  // Normalizing works on the text alone, so the file need not exist yet: "../a.sys" typed in
  // /home/u is looked up as /home/a.sys.
  if (std::optional<std::string> name = HostToDos(absolute.lexically_normal().string())) return *name;
  return std::unexpected(std::string(typed) + " is on no drive");
}

bool PrepareConfigCheck(const CliOptions& o, const Profile& profile, SearchSession& session) {
  if (!o.config_check) return true;
  ConfigSysRequest& r = session.config_sys;
  if (o.config_write) {
    const auto file = TypedFileToDos(*o.config_write);
    if (!file) {
      ErrorBox("--config-write: " + file.error());
      return false;
    }
    r.szFile = *file;
  }
  if (!o.config_overwrite) return true;
  const ConfigSysSource config_sys = LocateConfigSys(session.config_sys_setting);
  if (config_sys.from_environment()) {
    ErrorBox("There is no CONFIG.SYS file to overwrite: the statements come from the environment. Write the new "
             "text with --config-write FILE.");
    return false;
  }
  // An existing save file is not replaced (the run saves to the next free
  // numbered name), so --yes answers no question about it.
  r.szFile = LoadConfigSysSaveFile(profile, config_sys.name, UserHomeDosPath(), BootDrive());
  return true;
}

}  // namespace vyx
