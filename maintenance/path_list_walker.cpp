#include "maintenance/path_list_walker.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "maintenance/config_sys.h"
#include "maintenance/directory_checks.h"
#include "platform/case_lookup.h"
#include "platform/sysinfo.h"
#include "records/search_context.h"
#include "results/search_run.h"
#include "settings/common_routines.h"

namespace vyx {
namespace {

struct PathItem {
  size_t offset;          // where the item begins in the value
  std::string_view text;  // the item as written
};

// The non-empty items between the ";" of a value.
std::vector<PathItem> SplitItems(std::string_view value) {
  std::vector<PathItem> items;
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(';', start);
    if (end == std::string_view::npos) end = value.size();
    if (end > start) items.push_back({start, value.substr(start, end - start)});
    start = end + 1;
  }
  return items;
}

// The directory an item names: without trailing blanks (the desktop's file
// systems ignored them) and one trailing backslash. nullopt for an item
// with a leading or inner blank, which is not handled at all.
std::optional<std::string> ItemDirectory(std::string_view item) {
  const size_t last = item.find_last_not_of(' ');
  if (last == std::string_view::npos) return std::nullopt;
  const std::string_view trimmed = item.substr(0, last + 1);
  if (trimmed.find(' ') != std::string_view::npos) return std::nullopt;
  std::string directory(trimmed);
  if (directory.ends_with('\\')) directory.pop_back();
  return directory;
}

std::string DriveText(std::string_view item) {
  return item.starts_with('\\') ? std::string("?:") : std::string{item.front(), ':'};
}

std::string UpperCased(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

// True for an item that names the same directory whatever the current
// directories are: "X:\...", "\..." (the root of the current drive, which
// is known), or one beginning with a reference to be expanded.
bool NamesAPlaceOnItsOwn(std::string_view item) {
  if (item.starts_with('\\') || item.starts_with('%')) return true;
  if (item.size() < 3 || item[1] != ':' || item[2] != '\\') return false;
  const char drive = AsciiUpper(item[0]);
  return drive >= 'A' && drive <= 'Z';
}

bool Stopped(const SearchRun& session) { return session.state.stop.sErr.load() != 0; }

// The CONFIG.SYS check of one statement value: the missing items are
// reported and, with iChange 1, cut out of the value handed to ChangeConfig.
class ConfigCheck {
 public:
  ConfigCheck(SearchRun& session, std::string_view value, SearchContext& context,
              const PathWalkActions& actions)
      : session_(session), context_(context), actions_(actions), old_value_(value), new_value_(value) {}

  void Check(const PathItem& item, const std::string& directory) {
    if (!NamesAPlaceOnItsOwn(directory) || PathElementExists(directory) != 0) return;
    ++missing_;
    if (actions_.iChange == 1) Remove(item);
    session_.output.AppendOutputLine("  " + context_.statement + ":");
    const char* verb = actions_.iChange == 1 ? "      Removed" : "      Would remove";
    session_.output.AppendOutputLine(std::string("- ") + verb + " " + directory);
  }

  void Finish() {
    if (missing_ > 0 && actions_.iChange == 1) {
      context_.old_value = old_value_;
      context_.new_value = new_value_ + "\r\n";
      context_.config_phase = 1;
      if (actions_.change_config) actions_.change_config(context_);
    }
    session_.output.AppendOutputLine("  " + context_.statement + ":");
    if (missing_ == 0) {
      session_.output.AppendOutputLine("  Checked and ok.");
      return;
    }
    std::string summary = "  Checked. " + std::to_string(missing_) + " path" + (missing_ == 1 ? "" : "es");
    summary += actions_.iChange == 1 ? " removed" : " should be removed.";
    session_.output.AppendOutputLine(summary);
  }

 private:
  // Cuts the item as written, and the ";" after it, out of the new value.
  void Remove(const PathItem& item) {
    const size_t at = item.offset - removed_;
    size_t length = item.text.size();
    if (at + length < new_value_.size() && new_value_[at + length] == ';') ++length;
    new_value_.erase(at, length);
    removed_ += length;
  }

  SearchRun& session_;
  SearchContext& context_;
  const PathWalkActions& actions_;
  const std::string old_value_;
  std::string new_value_;
  size_t removed_ = 0;  // bytes cut out of new_value_ so far
  int missing_ = 0;
};

}  // namespace

void WalkPathValue(SearchRun& session, std::string_view value, SearchContext& context,
                   const PathWalkActions& actions) {
  const std::vector<PathItem> items = SplitItems(value);
  if (context.walk_mode == kWalkSearch && items.empty()) {
    const std::string& name = session.state.pszEnvironment.str();
    if (name == "LIBPATH") {
      ErrorBoxFormat("%s doesn't contain a path or value", name.c_str());
    } else {
      ErrorBoxFormat("Environment %s doesn't contain a path or value", name.c_str());
    }
    return;
  }

  std::optional<ConfigCheck> check;
  if (context.walk_mode == kWalkConfigSysCheck) check.emplace(session, value, context, actions);
  const std::string sought = UpperCased(context.directory);

  for (const PathItem& item : items) {
    if (Stopped(session)) break;
    const std::optional<std::string> directory = ItemDirectory(item.text);
    if (!directory) continue;
    switch (context.walk_mode) {
      case kWalkSearch:
        if (actions.search_directory) actions.search_directory(DriveText(item.text), *directory);
        break;
      case kWalkInPathTest:
        if (UpperCased(*directory) == sought) {
          context.found = 1;
          return;
        }
        break;
      case kWalkConfigSysCheck:
        check->Check(item, *directory);
        break;
      default:
        return;
    }
  }
  if (check) check->Finish();
}

bool WalkPathSource(SearchRun& session, SearchContext& context, const PathWalkActions& actions) {
  std::string name;
  if (context.walk_mode == kWalkSearch) {
    name = UpperCased(session.state.pszEnvironment.str());
    session.state.pszEnvironment = name;
    if (name != "LIBPATH") {  // LIBPATH is a CONFIG.SYS statement, no variable
      const std::optional<std::string> value = ScanEnv(name);
      if (!value) {
        ErrorBoxFormat("Environment %s doesn't exist.", name.c_str());
      } else if (!value->empty()) {
        WalkPathValue(session, *value, context, actions);
      }
      return true;
    }
  } else {
    name = context.statement;
  }

  const std::string config = context.config_sys_name.empty() ? ConfigSysName() : context.config_sys_name;
  bool walked = false;
  if (context.walk_mode == kWalkConfigSysCheck) {
    for (int16_t n = 1; n < std::numeric_limits<int16_t>::max() && !Stopped(session); ++n) {
      context.occurrence = n;
      const std::optional<std::string> value = GetLipPath(config, name, context.occurrence);
      if (!value) return false;  // unreadable; GetLipPath has said why
      if (context.occurrence == kNoOccurrence) break;
      WalkPathValue(session, *value, context, actions);
      walked = true;
    }
  } else {
    context.occurrence = kLastOccurrence;
    const std::optional<std::string> value = GetLipPath(config, name, context.occurrence);
    if (!value) return false;
    if (context.occurrence != kNoOccurrence) {
      WalkPathValue(session, *value, context, actions);
      walked = true;
    }
  }
  if (!walked && !Stopped(session)) ErrorBoxFormat("No %s is specified in your CONFIG.SYS!", name.c_str());
  return true;
}

}  // namespace vyx
