// Writing a node list, or any text, to a file named by a DOS path.
#include <new>
#include <string>

#include "platform/atomic_write.h"
#include "platform/desktop_port.h"
#include "platform/paths.h"
#include "results/node_list.h"

namespace vyx {
namespace {

// The desktop's answer when an open fails for a reason it does not name.
constexpr APIRET ERROR_OPEN_FAILED = 110;

// Turns an error code into one message box. Three codes share the text about a file that does not
// exist. A code without its own case, such as ERROR_NOT_ENOUGH_MEMORY, is shown by its number.
void ReportWriteError(APIRET rc, std::string_view target) {
  const std::string name(target);
  switch (rc) {
    case ERROR_ACCESS_DENIED:
      Desktop().ErrorBox("Can't open file " + name + ": \nacces denied.");
      return;
    case ERROR_SHARING_VIOLATION:
      Desktop().ErrorBox("Can't open file " + name +
                         ": \nsharing violation - File used by another process.");
      return;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_OPEN_FAILED:
      Desktop().ErrorBox("Can't open file " + name + ": \nfile does not exist.");
      return;
    default:
      Desktop().ErrorBox("File Open Error: " + std::to_string(rc) + " File: " + name + ".");
      return;
  }
}

}  // namespace

int WriteListToFile(const ListNode* first, const ListNode* end, std::string_view target) {
  std::string data;
  try {
    // The texts are joined in memory before the file is touched, so running out of memory here
    // leaves the target as it was. Testing n as well ends the walk when end is null.
    for (const ListNode* n = first; n && n != end; n = n->next) data += n->text;
  } catch (const std::bad_alloc&) {
    ReportWriteError(ERROR_NOT_ENOUGH_MEMORY, target);
    return 0;
  }
  return WriteTextToFile(data, target);
}

int WriteTextToFile(std::string_view data, std::string_view target, bool private_file) {
  APIRET rc = NO_ERROR;
  try {
    const std::optional<std::string> host = DosToHost(target);
    if (!host) {
      // A target that DosToHost cannot map never reaches a writer.
      rc = ERROR_INVALID_DRIVE;
    } else {
      rc = private_file ? WriteOwnerOnlyFileAtomically(*host, data) : WriteFileAtomically(*host, data);
    }
  } catch (const std::bad_alloc&) {
    rc = ERROR_NOT_ENOUGH_MEMORY;
  }
  if (rc == NO_ERROR) return 1;
  // Failures from all the paths above meet here, so one call shows one box, naming the DOS path
  // the caller gave.
  ReportWriteError(rc, target);
  return 0;
}

}  // namespace vyx
