#pragma once
// All of a session's viewable windows of one name: XScreen finds only the
// first, and two dialogs of one program share their title.

#include "Harness.h"

#include <string_view>
#include <vector>

std::vector<e2e::WindowId> viewableWindowsNamed(const e2e::WineSession& session, std::string_view name);
