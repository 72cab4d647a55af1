#include "settings/modInternetConnection.h"

#include "runtime/Strings.h"
#include "runtime/Win32Handles.h"

#include <cstdint>

namespace modInternetConnection {

forms::Int32 LastRegResult = 0;

forms::Int16 IsInternetConnected() {
    std::int16_t answer = forms::False;

    HKEY key = nullptr;
    LastRegResult = forms::Int32::narrow(RegOpenKeyA(
        HKEY_LOCAL_MACHINE, forms::toAnsi(L"System\\CurrentControlSet\\Services\\RemoteAccess").c_str(), &key));
    if (LastRegResult != forms::Int32(ERROR_SUCCESS)) return answer;  // nothing open, nothing to close
    // Closed on every way out, also after a failed read; the close's code is of no interest.
    const forms::UniqueRegistryKey openKey(key);

    // A shorter value fills only the first bytes; the rest stay 0.
    DWORD data = 0;
    DWORD size = sizeof(data);
    DWORD type = 0;
    LastRegResult = forms::Int32::narrow(RegQueryValueExA(openKey.get(), forms::toAnsi(L"Remote Connection").c_str(),
                                                          nullptr, &type, reinterpret_cast<BYTE*>(&data), &size));
    // ERROR_MORE_DATA (a value longer than 4 bytes) leaves the buffer unknown:
    // only a successful read counts.
    if (LastRegResult == forms::Int32(ERROR_SUCCESS) && data != 0) answer = forms::True;
    return answer;
}

}  // namespace modInternetConnection
