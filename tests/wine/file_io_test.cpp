// Loading and saving the editor's data through the Windows file layer under Wine:
// real sharing modes, read-only attributes, names that ignore case, the system's
// own reasons, and a 32-bit process that cannot have 2 GiB of memory.
#include "platform/win32/windows_api.h"

#include "tests/shared/file_io_contract.h"

namespace ostrel::file_io_contract {

Reasons SystemReasons() {
  platform::FileSystem& files = platform::Files();
  return {files.ErrorText(ERROR_FILE_NOT_FOUND), files.ErrorText(ERROR_ACCESS_DENIED),
          files.ErrorText(ERROR_SHARING_VIOLATION), files.ErrorText(ERROR_PATH_NOT_FOUND),
          files.ErrorText(ERROR_ACCESS_DENIED), files.ErrorText(ERROR_ACCESS_DENIED)};
}

const bool kCaseInsensitiveNames = true;
// The largest size positions allow is still more than a 32-bit process can hold.
const std::vector<int64_t> kUnallocatableSizes = {int64_t{1} << 31, (int64_t{1} << 31) - 1};

void MakeFolder(const std::string& path) { ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)); }

void SetReadOnly(const std::string& path) {
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
}

}  // namespace ostrel::file_io_contract
