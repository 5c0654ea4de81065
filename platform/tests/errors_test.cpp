/*
 * Checks how errno values turn into APIRET codes, first from the bare number and then with a file
 * path at hand. The bare form is told through a Missing value how to read ENOENT, which has two
 * possible answers. The path form gets no such hint, so its answer has to follow from what exists
 * in the temporary tree.
 */
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

struct ErrnoCase {
  const char* name;
  int err;
  // Changes the result only in the ENOENT rows below: File gives ERROR_FILE_NOT_FOUND and Path
  // gives ERROR_PATH_NOT_FOUND. ENOTDIR and ELOOP give the path code even with File.
  Missing missing;
  APIRET expected;
};

TEST(ApiretFromErrno, MapsEveryListedErrno) {
  const ErrnoCase cases[] = {
      {"none", 0, Missing::File, NO_ERROR},
      {"missing file", ENOENT, Missing::File, ERROR_FILE_NOT_FOUND},
      {"missing path", ENOENT, Missing::Path, ERROR_PATH_NOT_FOUND},
      {"not a directory", ENOTDIR, Missing::File, ERROR_PATH_NOT_FOUND},
      {"link where a directory was needed", ELOOP, Missing::File, ERROR_PATH_NOT_FOUND},
      {"access", EACCES, Missing::File, ERROR_ACCESS_DENIED},
      {"permission", EPERM, Missing::File, ERROR_ACCESS_DENIED},
      {"is a directory", EISDIR, Missing::File, ERROR_ACCESS_DENIED},
      {"process file table", EMFILE, Missing::File, ERROR_TOO_MANY_OPEN_FILES},
      {"system file table", ENFILE, Missing::File, ERROR_TOO_MANY_OPEN_FILES},
      {"memory", ENOMEM, Missing::File, ERROR_NOT_ENOUGH_MEMORY},
      {"busy", EBUSY, Missing::File, ERROR_SHARING_VIOLATION},
      {"text busy", ETXTBSY, Missing::File, ERROR_SHARING_VIOLATION},
      {"read-only file system", EROFS, Missing::File, ERROR_WRITE_PROTECT},
      {"i/o", EIO, Missing::File, ERROR_WRITE_FAULT},
      {"name too long", ENAMETOOLONG, Missing::File, ERROR_FILENAME_EXCED_RANGE},
      {"no space", ENOSPC, Missing::File, ERROR_DISK_FULL},
      {"quota", EDQUOT, Missing::File, ERROR_DISK_FULL},
      {"file size limit", EFBIG, Missing::File, ERROR_DISK_FULL},
      {"directory not empty", ENOTEMPTY, Missing::Path, ERROR_DIR_NOT_EMPTY},
      {"exists", EEXIST, Missing::File, ERROR_FILE_EXISTS},
      {"not supported", ENOTSUP, Missing::File, ERROR_NOT_SUPPORTED},
      {"bad descriptor", EBADF, Missing::File, ERROR_INVALID_HANDLE},
      {"invalid argument", EINVAL, Missing::File, ERROR_INVALID_PARAMETER},
      {"cross-device", EXDEV, Missing::File, ERROR_NOT_SAME_DEVICE},
      {"unknown to the table", EPROTO, Missing::File, ERROR_GEN_FAILURE},
  };
  for (const ErrnoCase& c : cases) {
    EXPECT_EQ(ApiretFromErrno(c.err, c.missing), c.expected) << c.name;
  }
}

TEST(ApiretForFile, TellsAMissingFileFromAMissingPath) {
  testing::TempTree tree;
  EXPECT_EQ(ApiretForFile(ENOENT, tree.Path("missing.txt")), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ApiretForFile(ENOENT, tree.Path("no-dir/missing.txt")), ERROR_PATH_NOT_FOUND);
  // Puts a regular file where the next path needs a directory. The parent name now exists, yet the
  // answer must still be the path code.
  tree.Write("file", "");
  EXPECT_EQ(ApiretForFile(ENOENT, tree.Path("file/missing.txt")), ERROR_PATH_NOT_FOUND);
  // The file is still absent, but that must not override an errno that already has a meaning of
  // its own.
  EXPECT_EQ(ApiretForFile(EACCES, tree.Path("missing.txt")), ERROR_ACCESS_DENIED);
}

}  // namespace
}  // namespace vyx
