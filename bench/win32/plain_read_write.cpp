// The baseline of the conversion benchmark: reads a file a piece at a time and
// writes a new file of a given size, spreading the writes over the pieces, with
// nothing done to the bytes; the cost any conversion of that file into a
// target of that size pays at least. Prints the seconds from opening to closing.
//
//   plain_read_write.exe SOURCE TARGET TARGET_BYTES
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The pieces the conversions read.
constexpr DWORD kPiece = 1 << 20;

bool Run(const char* sourceName, const char* targetName, long long targetBytes) {
  HANDLE source = CreateFileA(sourceName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (source == INVALID_HANDLE_VALUE) return false;
  HANDLE target = CreateFileA(targetName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (target == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  GetFileSizeEx(source, &size);
  std::vector<char> piece(kPiece);
  long long read = 0, written = 0;
  for (DWORD got = 0; ReadFile(source, piece.data(), kPiece, &got, nullptr) && got > 0;) {
    read += got;
    // This piece's share of the target, so that reading and writing alternate
    // as in a conversion.
    const long long due = size.QuadPart == 0 ? targetBytes : targetBytes * read / size.QuadPart;
    while (written < due) {
      const DWORD chunk = static_cast<DWORD>(std::min<long long>(due - written, kPiece));
      DWORD put = 0;
      if (!WriteFile(target, piece.data(), chunk, &put, nullptr) || put != chunk) return false;
      written += put;
    }
  }
  CloseHandle(source);
  return CloseHandle(target) && written == targetBytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: plain_read_write SOURCE TARGET TARGET_BYTES\n");
    return 2;
  }
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  const bool ok = Run(argv[1], argv[2], std::atoll(argv[3]));
  QueryPerformanceCounter(&end);
  if (!ok) {
    std::fprintf(stderr, "plain_read_write: failed (%lu)\n", GetLastError());
    return 1;
  }
  std::printf("%.6f\n", static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart);
  return 0;
}
