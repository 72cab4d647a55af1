#include "runtime/Strings.h"

#include "runtime/Values.h"

#include <windows.h>

#include <limits>

namespace forms {

namespace {

// The conversions count in int; a longer text cannot be handed to them.
int lengthOf(std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) errors::raise(errors::Overflow);
    return static_cast<int>(size);
}

// A conversion that gives no text for a text has failed: raise rather than
// hand the system an empty string in its place.
int checkedLength(int length) {
    if (length <= 0) errors::raise(errors::SystemCallFailed);
    return length;
}

}  // namespace

std::string toAnsi(const std::wstring& text) {
    if (text.empty()) return {};
    const int length = lengthOf(text.size());
    const int size = checkedLength(::WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr));
    std::string result(static_cast<std::size_t>(size), '\0');
    checkedLength(::WideCharToMultiByte(CP_ACP, 0, text.data(), length, result.data(), size, nullptr, nullptr));
    return result;
}

std::wstring fromAnsi(const std::string& text) {
    if (text.empty()) return {};
    const int length = lengthOf(text.size());
    const int size = checkedLength(::MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0));
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    checkedLength(::MultiByteToWideChar(CP_ACP, 0, text.data(), length, result.data(), size));
    return result;
}

}  // namespace forms
