#include "settings/LaunchApp.h"

#include "runtime/Strings.h"

#include <cstdint>

forms::Int32 LaunchApp::Launch(forms::Form& frm, std::wstring App, std::optional<std::wstring> Cmd,
                               std::optional<std::wstring> Parms, std::optional<std::wstring> Dir,
                               std::optional<forms::Int32> Show) const {
    const forms::Int32 showMode = Show.value_or(forms::Int32(SW_SHOWNORMAL));
    // Read before anything reaches the shell: an unloaded form raises here.
    const HWND owner = frm.hWnd();

    // An empty text is passed as a pointer to its terminating zero, never as null.
    const std::string verb = forms::toAnsi(Cmd.value_or(L"Open"));
    const std::string file = forms::toAnsi(App);
    const std::string parameters = forms::toAnsi(Parms.value_or(L""));
    const std::string directory = forms::toAnsi(Dir.value_or(L""));
    const HINSTANCE result =
        shellExecute_(owner, verb.c_str(), file.c_str(), parameters.c_str(), directory.c_str(), showMode.value());
    // Not a real instance handle: the shell's status code in a 32-bit value.
    return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(result));
}
