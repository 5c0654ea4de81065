// The duplicate finder's path check: is a file's directory one of the
// directories of the CONFIG.SYS statements the user chose (PATH, LIBPATH …)?
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyx {

class SearchSession;

// The values of the checked statements, read once for a whole listing.
class SearchPathLists {
 public:
  // Reads the last "<name>=" statement of each name, in order, from the file
  // config_name. A name without a statement is reported once ("No %s is
  // specified in your CONFIG.SYS!") and checks nothing; an unreadable file
  // is reported by the reading and checks nothing.
  SearchPathLists(SearchSession& session, std::string_view config_name, const std::vector<std::string>& names);

  // 1 when the directory of the file full_name (the DOS name without its
  // last component) is an item of one of the lists, compared as the path
  // list walk's in-path test does (case ignored, trailing backslash and
  // blanks not part of an item); else 0.
  int InSearchPath(std::string_view full_name) const;

 private:
  SearchSession& session_;
  std::vector<std::string> values_;
};

}  // namespace vyx
