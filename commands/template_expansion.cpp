/*
 * Fills the command maker's path templates from a list entry. ExpandTemplate upper-cases the
 * template, takes the entry apart with SplitEntry and DirectoryLevels, and then replaces
 * placeholders in a list of pieces that are joined at the end. Upper-casing has to come first: it
 * lets "%p%" match and leaves the inserted values in their own case.
 */
#include "commands/template_expansion.h"

#include <vector>

#include "platform/case_lookup.h"
#include "records/search_state.h"

namespace vyx {
namespace {

// A piece of the text being expanded: template text (searched for
// placeholders) or an inserted value (never searched).
struct Piece {
  std::string text;
  bool from_template;
};

// Splits the first matching template piece into the text before, the value and the text after. The
// two remainders stay separate pieces, so they can't join across the value into a new placeholder.
void ReplaceFirstInTemplate(std::vector<Piece>& pieces, std::string_view placeholder, std::string_view value) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i].from_template) continue;
    const std::size_t at = pieces[i].text.find(placeholder);
    if (at == std::string::npos) continue;
    // Copied before the resize below cuts this text off.
    Piece after{pieces[i].text.substr(at + placeholder.size()), true};
    pieces[i].text.resize(at);
    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, {Piece{std::string(value), false}, after});
    return;
  }
}

}  // namespace

EntryParts SplitEntry(std::string_view entry, bool directory_entry) {
  EntryParts parts;
  if (directory_entry) {
    parts.drive = std::string(entry.substr(0, 2));
    // The size test keeps substr from throwing on an entry shorter than two characters.
    parts.directory = entry.size() > 2 ? std::string(entry.substr(2)) : std::string();
    return parts;
  }
  if (entry.size() >= 2 && entry[1] == ':') {
    parts.drive = std::string(entry.substr(0, 2));
    entry.remove_prefix(2);
  }
  const std::size_t slash = entry.find_last_of("\\/");
  const std::string_view file = slash == std::string_view::npos ? entry : entry.substr(slash + 1);
  if (slash != std::string_view::npos) parts.directory = std::string(entry.substr(0, slash + 1));
  // The last dot decides: "a.tar.gz" has the extension ".gz", and ".profile" has an empty name.
  const std::size_t dot = file.rfind('.');
  parts.name = std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
  if (dot != std::string_view::npos) parts.extension = std::string(file.substr(dot));
  return parts;
}

std::array<std::string, 10> DirectoryLevels(std::string_view directory) {
  std::array<std::string, 10> levels;
  // The first character is dropped unchecked as the leading backslash. "\OS2\APPS\" becomes
  // "OS2\APPS\" and gives the levels "\OS2\" and "APPS\".
  if (!directory.empty()) directory.remove_prefix(1);
  std::size_t level = 0;
  while (!directory.empty() && level < levels.size()) {
    const std::size_t cut = directory.find('\\');
    const std::string_view component = directory.substr(0, cut);
    levels[level] = (level == 0 ? "\\" : "") + std::string(component) + "\\";
    ++level;
    if (cut == std::string_view::npos) break;
    directory.remove_prefix(cut + 1);
  }
  return levels;
}

bool ReplaceFirst(std::string& text, std::string_view placeholder, std::string_view value) {
  const std::size_t at = text.find(placeholder);
  if (at == std::string::npos) return false;
  text.replace(at, placeholder.size(), value);
  return true;
}

std::string ExpandTemplate(std::string_view templ, std::string_view entry, std::string_view entry_kind) {
  std::string upper(templ);
  for (char& c : upper) c = AsciiUpper(c);
  const EntryParts parts = SplitEntry(entry, entry_kind == kCmdMakerDirectories);
  const std::array<std::string, 10> levels = DirectoryLevels(parts.directory);

  std::vector<Piece> pieces{{upper, true}};
  ReplaceFirstInTemplate(pieces, "%D%", parts.drive);
  ReplaceFirstInTemplate(pieces, "%P%", parts.directory);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // The closing percent sign is part of the search, so "%P1%" is not found inside "%P10%".
    ReplaceFirstInTemplate(pieces, "%P" + std::to_string(i + 1) + "%", levels[i]);
  }
  ReplaceFirstInTemplate(pieces, "%F%", parts.name);
  ReplaceFirstInTemplate(pieces, "%E%", parts.extension);
  ReplaceFirstInTemplate(pieces, "%S%", parts.name + parts.extension);

  std::string out;
  for (const Piece& piece : pieces) out += piece.text;
  // "D:%P%" for a file in "\OS2\" comes out as "D:\OS2".
  if (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

}  // namespace vyx
