#pragma once
// Strings are Unicode inside the program; system calls that take 8-bit text
// get it in the system's ANSI code page. A conversion that fails raises.

#include <string>

namespace forms {

std::string toAnsi(const std::wstring& text);
std::wstring fromAnsi(const std::string& text);

}  // namespace forms
