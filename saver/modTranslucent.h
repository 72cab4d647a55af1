#pragma once
// The system calls that copy the desktop into the saver's backdrop.

#include <windows.h>

namespace modTranslucent {
using ::BitBlt;            // gdi32
using ::GetDC;             // user32
using ::GetDesktopWindow;  // user32
using ::ReleaseDC;         // user32
}  // namespace modTranslucent
