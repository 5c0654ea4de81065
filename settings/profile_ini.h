// The text form of VYX.INI: sections of "key=value" lines. Parsing is
// forgiving (a damaged file yields whatever can be understood) and writing
// always produces a clean file that parses back to the same content.
//
// Line rules:
//  * "[name]" opens a section; a second header of the same name continues it.
//  * "key=value" belongs to the current section; blanks around the key and
//    the value are dropped. When a key appears twice in a section, the LAST
//    value wins and the key keeps the place of its first appearance.
//  * a line beginning with ';' or '#' is a comment and is kept where it is.
//  * blank lines, a UTF-8 byte-order mark and a CR before the LF are ignored.
//  * anything else is garbage and dropped: an unreadable header, a line
//    without '=', an empty key, an entry before the first section, and any
//    line holding a control byte other than a tab.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

struct IniLine {
  bool is_comment = false;
  std::string key;    // the whole comment line when is_comment
  std::string value;  // the stored spelling (see profile_codec.h)
};

struct IniSection {
  std::string name;  // empty for the comments above the first section
  std::vector<IniLine> lines;
};

struct IniDocument {
  std::vector<IniSection> sections;
  std::size_t dropped_lines = 0;  // garbage seen while parsing

  // The stored value of key in section, or nullptr when absent.
  const std::string* Find(std::string_view section, std::string_view key) const;

  // Sets key in section (both created when missing, section at the end, key
  // at the end of its section). The caller has checked the names and value.
  void Set(std::string_view section, std::string_view key, std::string_view value);
};

// Whether a section name, key or stored value can be written so that it
// parses back unchanged (no control bytes, no line break, no outer blanks;
// a key also holds no '=' and does not begin like a header or comment).
bool IsValidIniSectionName(std::string_view name);
bool IsValidIniKey(std::string_view key);
bool IsValidIniValue(std::string_view value);

IniDocument ParseIni(std::string_view text);

// The file text: each section's header, its lines, a blank line between sections.
std::string SerializeIni(const IniDocument& document);

}  // namespace vyx
