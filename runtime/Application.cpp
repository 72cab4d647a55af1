#include "runtime/Application.h"

#include "runtime/Form.h"
#include "runtime/Strings.h"
#include "runtime/Win32Handles.h"

#include <new>

namespace forms {

const ScreenMetrics Screen;

namespace {

// A result as long as the buffer means the path was cut off, so the buffer doubles, 260 to 520 to
// 1040, until the length is smaller. A failed call returns 0 and so gives an empty path.
std::wstring modulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// Held for the life of the process; its name is the program's, so every
// instance of this same program sees the others. Claimed at the start in
// every mode, so that a later start sees this one whatever it shows; a
// failure to claim it matters only where the flag is read.
class InstanceMarker {
public:
    InstanceMarker() {
        const std::wstring name = runtime::instanceMarkerName(programTitle());
        mutex_.reset(::CreateMutexW(nullptr, FALSE, name.c_str()));
        othersRunning_ = mutex_ && ::GetLastError() == ERROR_ALREADY_EXISTS;
    }
    bool othersRunning() const {
        if (!mutex_) errors::raise(errors::SystemCallFailed);
        return othersRunning_;
    }

private:
    UniqueKernelHandle mutex_;
    bool othersRunning_ = false;
};

// Created at the first call and kept until exit. The answer is fixed at that moment: an instance
// started later does not change it.
const InstanceMarker& instanceMarker() {
    static const InstanceMarker marker;
    return marker;
}

// A screen that reports no size or resolution has failed: every twips
// conversion would divide by it.
int checkedScreenValue(int value) {
    if (value <= 0) errors::raise(errors::SystemCallFailed);
    return value;
}

int dotsPerInch(int axis) {
    const WindowDC screen(nullptr);
    if (!screen.get()) errors::raise(errors::SystemCallFailed);
    return checkedScreenValue(::GetDeviceCaps(screen.get(), axis));
}

void dispatch(MSG& message) {
    // A Tab or Enter handled here must not reach the button's own window procedure as well.
    if (runtime::dispatchNavigationKey(message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

}  // namespace

std::wstring argumentString() {
    const wchar_t* line = ::GetCommandLineW();
    // Skip the program's name: quoted, or up to the first blank.
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"') ++line;
        if (*line == L'"') ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t') ++line;
    }
    while (*line == L' ' || *line == L'\t') ++line;
    return line;
}

void yieldToEventLoop() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatch(message);
    }
}

void endProgram() { ::ExitProcess(0); }

Int16 messageBox(const std::wstring& prompt, Int16 style, const std::optional<std::wstring>& title) {
    const std::wstring caption = title.value_or(programTitle());
    const int result = ::MessageBoxW(::GetActiveWindow(), prompt.c_str(), caption.c_str(),
                                     static_cast<UINT>(style.value()) | MB_APPLMODAL);
    if (result == 0) errors::raise(errors::OutOfMemory);
    return Int16::narrow(result);
}

namespace {
bool errorReportStarted = false;
}

void reportErrorAndEnd(errors::Code code) noexcept {
    errorReportStarted = true;
    // The box waits for a click: the pointer shows, also where the program hid it.
    while (::ShowCursor(TRUE) < 0) {
    }
    try {
        const std::wstring text = fromAnsi(errors::describe(code)) +
                                  L"\n\nThe program cannot go on and closes now (error code " +
                                  std::to_wstring(static_cast<int>(code)) + L").";
        ::MessageBoxW(nullptr, text.c_str(), programTitle().c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    } catch (...) {
        // No memory for the words: a box that needs none.
        ::MessageBoxW(nullptr, L"The program cannot go on and closes now.", nullptr,
                      MB_OK | MB_ICONERROR | MB_TASKMODAL);
    }
    ::ExitProcess(static_cast<UINT>(code));
}

Int16 previousInstanceFlag() { return instanceMarker().othersRunning() ? True : False; }

std::wstring programTitle() {
    std::wstring path = modulePath();
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos) path.erase(0, slash + 1);
    const std::size_t dot = path.find_last_of(L'.');
    if (dot != std::wstring::npos) path.erase(dot);
    return path;
}

float ScreenMetrics::TwipsPerPixelX() const { return 1440.0f / static_cast<float>(dotsPerInch(LOGPIXELSX)); }
float ScreenMetrics::TwipsPerPixelY() const { return 1440.0f / static_cast<float>(dotsPerInch(LOGPIXELSY)); }
float ScreenMetrics::Width() const { return static_cast<float>(runtime::screenPixels().cx) * TwipsPerPixelX(); }
float ScreenMetrics::Height() const { return static_cast<float>(runtime::screenPixels().cy) * TwipsPerPixelY(); }

namespace runtime {

SIZE screenPixels() {
    return {checkedScreenValue(::GetSystemMetrics(SM_CXSCREEN)), checkedScreenValue(::GetSystemMetrics(SM_CYSCREEN))};
}

std::wstring instanceMarkerName(std::wstring title) {
    // File names are case-insensitive, so is the program's identity.
    for (wchar_t& c : title) c = static_cast<wchar_t>(::towlower(c));
    return L"Local\\forms-instance-" + title;
}

bool reportingError() { return errorReportStarted; }

void reportCurrentExceptionAndEnd() noexcept {
    try {
        throw;
    } catch (const RuntimeError& error) {
        reportErrorAndEnd(error.code());
    } catch (const std::bad_alloc&) {
        reportErrorAndEnd(errors::OutOfMemory);
    } catch (...) {
        reportErrorAndEnd(errors::InternalError);
    }
}

int run(void (*startUp)()) {
    const ComApartment com;
    try {
        instanceMarker();  // claim the instance before anything can be shown
        startUp();
        MSG message;
        while (anyFormLoaded() && ::GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
    } catch (...) {
        reportCurrentExceptionAndEnd();
    }
    return 0;
}

}  // namespace runtime
}  // namespace forms
