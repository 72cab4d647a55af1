#pragma once
// Hands a document or an address to the shell, which opens it with the
// handler that the system has registered for it.

#include "runtime/Form.h"

#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>

class LaunchApp {
public:
    // The shell's open call in its 8-bit-string form (shell32).
    using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

    // Tests hand in a stand-in for the shell; the program always uses the real one.
    explicit LaunchApp(ShellExecuteFunction shellExecute = &::ShellExecuteA) : shellExecute_(shellExecute) {}

    // One shell call on behalf of frm, whose window owns whatever the shell
    // shows. Only an argument left out takes its default (Cmd "Open", Parms
    // and Dir empty, Show 1 = SW_SHOWNORMAL); one given empty or 0 is passed
    // as given. Returns the shell's result unchanged: above 32 it accepted
    // the request, else it is the shell's error code.
    forms::Int32 Launch(forms::Form& frm, std::wstring App, std::optional<std::wstring> Cmd = std::nullopt,
                        std::optional<std::wstring> Parms = std::nullopt,
                        std::optional<std::wstring> Dir = std::nullopt,
                        std::optional<forms::Int32> Show = std::nullopt) const;

private:
    ShellExecuteFunction shellExecute_;
};
