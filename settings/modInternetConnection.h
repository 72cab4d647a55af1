#pragma once
// Whether a dial-up network connection is up, as the dial-up networking
// service records it under its key in the registry. Read only, and nothing is
// cached: every call opens the key anew and closes it before it returns.

#include "runtime/Values.h"

#include <windows.h>

namespace modInternetConnection {

// The registry calls of the check, in their 8-bit-string forms (advapi32).
// RegCloseKey is the close of forms::UniqueRegistryKey.
using ::RegCloseKey;
using ::RegOpenKeyA;
using ::RegQueryValueExA;

// The result code of the last registry open, or of the read after it.
extern forms::Int32 LastRegResult;

// -1 when "Remote Connection" was read (4 bytes at most) and is non-zero,
// else 0; never any other value. Raises nothing and shows nothing.
forms::Int16 IsInternetConnected();

}  // namespace modInternetConnection
