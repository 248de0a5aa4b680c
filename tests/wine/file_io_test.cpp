// Loading and saving the editor's data through the Windows file layer under Wine:
// real sharing modes, read-only attributes, names that ignore case, the system's
// own reasons, a named pipe, and a 32-bit process that cannot have 2 GiB of memory.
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

constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

void SetKeptAttributes(const std::string& path) {
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), kKeptAttributes));
}

bool HasKeptAttributes(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & kKeptAttributes) == kKeptAttributes;
}

TEST_F(FileIo, APipeIsRefusedWithTheReasonOfTheCallThatFailed) {
  const std::string name = "\\\\.\\pipe\\ostrel-file-io-" + std::to_string(GetCurrentProcessId());
  HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX, 0, 1, 100, 100, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  // A pipe opens as a file does; the attribute query that tells a file from
  // anything else is what fails.
  ASSERT_EQ(GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES);
  const std::string reason = platform::Files().ErrorText(GetLastError());
  EXPECT_NE(reason, platform::Files().ErrorText(ERROR_SUCCESS));
  // A failure just before must not lend its reason either.
  std::string held = Make("held.bin", Pattern(3, 1));
  auto holder = Hold(held, FileAccess::ReadWrite, FileShare::None);
  EXPECT_THROW(editor_.LoadFromFile(held), EFOpenError);
  Document before = Snapshot();
  EXPECT_EQ(ErrorOf<EFOpenError>([&] { editor_.LoadFromFile(name); }),
            "Cannot open " + name + ".\r\n(" + reason + ".)");
  ExpectUnchanged(before);
  CloseHandle(pipe);
}

}  // namespace ostrel::file_io_contract
