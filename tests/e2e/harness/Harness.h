#pragma once
// The end-to-end harness: drives the Windows programs under Wine on Xvfb from
// native GoogleTest tests. Source tests/e2e/environment.sh and call
// start_test_environment before ctest; QUESSA_WINDOWS_BIN names the folder of
// the built Windows programs.
//
//   e2e::TestEnvironment environment;
//   e2e::XScreen screen(environment.session());
//   screen.setRootPattern(e2e::RgbImage::pattern(screen.width(), screen.height()));
//   e2e::WineProcess saver(environment.session(), environment.scr(), {"/s"});
//   auto window = screen.waitForWindow("Title", std::chrono::seconds(10));
//
// environment.session(e2e::Screen::Main, 120) is a prefix of its own whose
// programs see the main screen at 120 dpi; e2e::TwipsScale(120) says where
// they place what they lay out in twips.

#include "HarnessError.h"
#include "Rectangle.h"
#include "RgbImage.h"
#include "ShellRecorder.h"
#include "TemporaryDirectory.h"
#include "TestEnvironment.h"
#include "TwipsScale.h"
#include "Waiting.h"
#include "WineProcess.h"
#include "WineRegistry.h"
#include "XScreen.h"
