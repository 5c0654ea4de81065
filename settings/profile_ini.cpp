/*
 * Turns INI text into an ordered list of sections and lines, and turns that list back into text.
 * ParseIni cuts the input line by line, counts the lines it cannot use and stores entries through
 * IniDocument::Set, so a repeated section or key is merged into its first place. Set does not
 * validate; Profile::Write calls the IsValid functions beforehand, and they refuse what would not
 * read back the same. Comments keep their position within a section, while blank lines are not
 * kept.
 */
#include "settings/profile_ini.h"

#include <algorithm>

namespace vyx {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool HasControlByte(std::string_view text, bool allow_tab) {
  return std::ranges::any_of(text, [allow_tab](char ch) {
    // Without the unsigned cast, UTF-8 bytes would be negative where char is signed and would
    // count as control bytes.
    const auto c = static_cast<unsigned char>(ch);
    return (c < 0x20 && !(allow_tab && c == '\t')) || c == 0x7F;
  });
}

bool HasOuterBlank(std::string_view text) { return !text.empty() && (IsBlank(text.front()) || IsBlank(text.back())); }

// Finds or appends the section. The reference holds only until another section is added, since the
// vector may then move its elements.
IniSection& SectionNamed(std::vector<IniSection>& sections, std::string_view name) {
  auto found = std::ranges::find(sections, name, &IniSection::name);
  if (found != sections.end()) return *found;
  sections.push_back(IniSection{std::string(name), {}});
  return sections.back();
}

IniLine* EntryNamed(IniSection& section, std::string_view key) {
  for (IniLine& line : section.lines) {
    // A comment keeps its whole text in key, so the flag must be tested or a comment could match
    // as an entry.
    if (!line.is_comment && line.key == key) return &line;
  }
  return nullptr;
}

}  // namespace

bool IsValidIniSectionName(std::string_view name) {
  return !name.empty() && !HasControlByte(name, false) && !HasOuterBlank(name) &&
         name.find_first_of("[]") == std::string_view::npos;
}

// ParseIni splits at the first equals sign and takes a leading [, ; or # as a header or comment,
// so such keys would not read back.
bool IsValidIniKey(std::string_view key) {
  return !key.empty() && !HasControlByte(key, false) && !HasOuterBlank(key) &&
         key.find('=') == std::string_view::npos && key.front() != '[' && key.front() != ';' && key.front() != '#';
}

// An equals sign is allowed, as only the first one on a line separates; an empty value is allowed
// too.
bool IsValidIniValue(std::string_view value) { return !HasControlByte(value, false) && !HasOuterBlank(value); }

// The pointer leads into the document and may dangle after a later Set, which is why Profile::Read
// copies the string while holding its lock.
const std::string* IniDocument::Find(std::string_view section, std::string_view key) const {
  for (const IniSection& s : sections) {
    if (s.name != section) continue;
    for (const IniLine& line : s.lines) {
      if (!line.is_comment && line.key == key) return &line.value;
    }
  }
  return nullptr;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  IniSection& s = SectionNamed(sections, section);
  if (IniLine* line = EntryNamed(s, key)) {
    line->value = value;
  } else {
    s.lines.push_back(IniLine{false, std::string(key), std::string(value)});
  }
}

IniDocument ParseIni(std::string_view text) {
  IniDocument document;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  // The comments above the first header live in a nameless section.
  document.sections.push_back(IniSection{});
  // An index rather than a pointer, because adding a section can reallocate the vector.
  std::size_t current = 0;
  bool in_named_section = false;

  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Has to precede the control byte check, which would otherwise drop every line of a CRLF file.
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = Trim(line);
    if (line.empty()) continue;
    if (HasControlByte(line, true)) {
      ++document.dropped_lines;
      continue;
    }
    if (line.front() == ';' || line.front() == '#') {
      document.sections[current].lines.push_back(IniLine{true, std::string(line), {}});
      continue;
    }
    if (line.front() == '[') {
      const std::string_view name = line.ends_with(']') ? Trim(line.substr(1, line.size() - 2)) : "";
      if (!IsValidIniSectionName(name)) {
        ++document.dropped_lines;
        continue;
      }
      // A header seen before returns the existing section, so its further lines join the earlier
      // ones.
      IniSection& section = SectionNamed(document.sections, name);
      current = static_cast<std::size_t>(&section - document.sections.data());
      in_named_section = true;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || !in_named_section) {
      ++document.dropped_lines;
      continue;
    }
    const std::string_view key = Trim(line.substr(0, equals));
    if (!IsValidIniKey(key)) {
      ++document.dropped_lines;
      continue;
    }
    // The last duplicate wins but keeps the first one's place: a=1 followed by a=2 leaves a single
    // line a=2.
    document.Set(document.sections[current].name, key, Trim(line.substr(equals + 1)));
  }
  return document;
}

std::string SerializeIni(const IniDocument& document) {
  std::string out;
  for (const IniSection& section : document.sections) {
    if (section.name.empty() && section.lines.empty()) continue;
    // This separator does not pile up over rewrites, because ParseIni skips blank lines.
    if (!out.empty()) out += '\n';
    if (!section.name.empty()) {
      out += '[';
      out += section.name;
      out += "]\n";
    }
    for (const IniLine& line : section.lines) {
      // Holds the key of an entry or the full text of a comment, marker included.
      out += line.key;
      if (!line.is_comment) {
        out += '=';
        out += line.value;
      }
      out += '\n';
    }
  }
  return out;
}

}  // namespace vyx
