// Launch through a stand-in for the shell that records what it was handed.

#include "runtime/Form.h"
#include "settings/LaunchApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using forms::Int32;

// The texts are copied into strings because the pointers handed to the shell need not stay valid
// once the call has returned.
struct ShellCall {
    HWND owner = nullptr;
    // Nothing for a null pointer.
    std::optional<std::string> verb, file, parameters, directory;
    INT show = -1;
};

// The recorder is passed as a plain function pointer and cannot carry state, so what it records
// and what it answers live at namespace scope.
int shellCalls = 0;
ShellCall lastCall;
INT_PTR shellResult = 42;

// Keeps a null pointer apart from an empty text, which the comparisons in the tests depend on.
std::optional<std::string> textAt(LPCSTR text) {
    if (!text) return std::nullopt;
    return std::string(text);
}

// The signature and calling convention have to match ShellExecuteA, the 8-bit form, so wide
// arguments must have been converted before they get here.
HINSTANCE WINAPI recordShellCall(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show) {
    ++shellCalls;
    lastCall = {owner, textAt(verb), textAt(file), textAt(parameters), textAt(directory), show};
    return reinterpret_cast<HINSTANCE>(shellResult);
}

class OwnerForm : public forms::Form {
public:
    OwnerForm() : forms::Form({.caption = L"Launch Owner", .borderStyle = forms::BorderStyle::None}) {}
};

class Launching : public ::testing::Test {
protected:
    // The shared state survives from one test to the next; without the reset, shellCalls would
    // carry over earlier launches.
    void SetUp() override {
        shellCalls = 0;
        lastCall = {};
        shellResult = 42;
    }
    const LaunchApp launcher{&recordShellCall};
    // Constructed but not loaded: tests that need a window call Load first, and one relies on its
    // absence.
    OwnerForm owner;
};

struct ArgumentsCase {
    std::string name;
    friend void PrintTo(const ArgumentsCase& c, std::ostream* out) { *out << c.name; }
    // The optional fields are what the caller passes, with nothing meaning left out; the plain
    // fields below are what the shell must receive.
    std::optional<std::wstring> Cmd, Parms, Dir;
    std::optional<std::int32_t> Show;
    std::string verb, parameters, directory;
    INT show;
};

class Arguments : public Launching, public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(Arguments, ReachTheShellWithTheirDefaultsOnlyWhenLeftOut) {
    const ArgumentsCase& c = GetParam();
    owner.Load();
    // The condition asks whether a value is present, not whether it is nonzero, so the row with
    // Show 0 passes Int32(0) and not an empty optional.
    const std::optional<Int32> show = c.Show ? std::optional<Int32>(*c.Show) : std::nullopt;
    launcher.Launch(owner, L"http://www.example.com/hi/Plumvex", c.Cmd, c.Parms, c.Dir, show);

    // Stops here if the shell was not called exactly once, since lastCall would then say nothing
    // about this launch.
    ASSERT_EQ(shellCalls, 1);
    EXPECT_EQ(lastCall.owner, owner.hWnd());
    // Empty texts arrive as empty strings, never as null pointers.
    EXPECT_EQ(lastCall.verb, c.verb);
    EXPECT_EQ(lastCall.file, "http://www.example.com/hi/Plumvex");
    EXPECT_EQ(lastCall.parameters, c.parameters);
    EXPECT_EQ(lastCall.directory, c.directory);
    EXPECT_EQ(lastCall.show, c.show);
}

// An empty verb that was given stays empty, while one left out becomes "Open"; in the same way a
// given 0 stays 0 and is not replaced by SW_SHOWNORMAL.
INSTANTIATE_TEST_SUITE_P(
    Table, Arguments,
    ::testing::Values(
        ArgumentsCase{"AsTheDialogCallsIt", std::nullopt, std::nullopt, std::nullopt, SW_SHOWMAXIMIZED, "Open", "", "",
                      SW_SHOWMAXIMIZED},
        ArgumentsCase{"AllLeftOut", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Open", "", "",
                      SW_SHOWNORMAL},
        ArgumentsCase{"EmptyVerbGiven", L"", std::nullopt, std::nullopt, std::nullopt, "", "", "", SW_SHOWNORMAL},
        ArgumentsCase{"ShowZeroGiven", std::nullopt, std::nullopt, std::nullopt, 0, "Open", "", "", 0},
        ArgumentsCase{"AllGiven", L"print", L"/q", L"C:\\docs", SW_SHOWMINIMIZED, "print", "/q", "C:\\docs",
                      SW_SHOWMINIMIZED}),
    [](const auto& info) { return info.param.name; });

class Results : public Launching, public ::testing::WithParamInterface<std::pair<INT_PTR, std::int32_t>> {};

TEST_P(Results, ComeBackFromTheShellUnchanged) {
    owner.Load();
    shellResult = GetParam().first;
    EXPECT_EQ(launcher.Launch(owner, L"http://www.example.com/"), Int32(GetParam().second));
}

// Low values such as 0 and SE_ERR_NOASSOC are returned, not raised as errors. In a 64-bit process
// the last row is 4294967295, and its low 32 bits read as signed give -1.
INSTANTIATE_TEST_SUITE_P(
    Table, Results,
    ::testing::Values(std::pair<INT_PTR, std::int32_t>{33, 33},
                      std::pair<INT_PTR, std::int32_t>{SE_ERR_NOASSOC, SE_ERR_NOASSOC},
                      std::pair<INT_PTR, std::int32_t>{0, 0},
                      std::pair<INT_PTR, std::int32_t>{static_cast<INT_PTR>(0xFFFFFFFF), -1}));

// Named variables are passed so they can be compared afterwards: a default filled in for the
// missing parameters must not be written back into the caller's optional.
TEST_F(Launching, LeavesTheCallersStringsAsTheyWere) {
    owner.Load();
    const std::wstring app = L"C:\\docs\\read me.txt";
    std::optional<std::wstring> verb = L"edit";
    std::optional<std::wstring> parameters;
    std::optional<std::wstring> directory = L"";
    launcher.Launch(owner, app, verb, parameters, directory, Int32(SW_SHOWNORMAL));

    ASSERT_EQ(shellCalls, 1);
    EXPECT_EQ(app, L"C:\\docs\\read me.txt");
    EXPECT_EQ(verb, L"edit");
    EXPECT_EQ(parameters, std::nullopt);
    EXPECT_EQ(directory, L"");
}

TEST_F(Launching, ForAFormWithoutAWindowRaisesBeforeTheShellIsCalled) {
    try {
        launcher.Launch(owner, L"http://www.example.com/");
        ADD_FAILURE() << "no error raised";
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.code(), forms::errors::InvalidRequest);
    }
    EXPECT_EQ(shellCalls, 0);
}

}  // namespace
