#pragma once
#if defined(_WIN32)
#include "platform_win32.h"
namespace tsy {
using NativePlatform = Win32Platform;
}
#else
#include "platform_posix.h"
namespace tsy {
using NativePlatform = PosixPlatform;
}
#endif
