#include "platform/path_routines.h"

namespace vyx {
namespace {

// Position of the last backslash, else of the last colon, else npos.
size_t LastSeparator(std::string_view path) {
  size_t pos = path.rfind('\\');
  return pos != std::string_view::npos ? pos : path.rfind(':');
}

}  // namespace

bool CutToDirectory(std::string& path) {
  size_t pos = LastSeparator(path);
  if (pos == std::string::npos) return false;
  path.resize(pos);
  return true;
}

std::string_view FileNamePart(std::string_view path) {
  size_t pos = LastSeparator(path);
  return pos == std::string_view::npos ? path : path.substr(pos + 1);
}

}  // namespace vyx
