// The codes of a full disk and of a failing drive on each platform, for tests that
// inject them through the failure-injecting file layer.
#pragma once
#include <cstdint>

#ifdef _WIN32
#include "platform/win32/windows_api.h"
#else
#include <cerrno>
#endif

namespace ostrel::testing_files {

#ifdef _WIN32
inline constexpr uint32_t kDiskFull = ERROR_DISK_FULL;
inline constexpr uint32_t kWriteFault = ERROR_WRITE_FAULT;
#else
inline constexpr uint32_t kDiskFull = ENOSPC;
inline constexpr uint32_t kWriteFault = EIO;
#endif

}  // namespace ostrel::testing_files
