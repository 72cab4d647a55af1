#pragma once
// The program-wide services of the forms runtime: start and end, the argument
// string, the previous-instance flag, yielding to the event loop, the message
// box, the screen's metrics and the error report.

#include "runtime/Values.h"

#include <windows.h>

#include <optional>
#include <string>

// The program's start-up procedure; the runtime calls it once. Each program
// built on the runtime defines it.
void Main();

namespace forms {

// What follows the program's name on the command line, leading blanks removed.
std::wstring argumentString();

// Handles every pending window event (timers, mouse, paints), then returns.
void yieldToEventLoop();

// Ends the program at once; nothing runs after it.
[[noreturn]] void endProgram();

// Modal message box. Style 0 is one OK button and no icon; the title defaults
// to the program's title. Returns the button that closed it (1 for OK).
Int16 messageBox(const std::wstring& prompt, Int16 style = 0,
                 const std::optional<std::wstring>& title = std::nullopt);

// The one report of an unhandled error: the pointer shows, a message box
// with the program's title says what failed, then the program ends with the
// error's code as its exit code.
[[noreturn]] void reportErrorAndEnd(errors::Code code) noexcept;

// -1 while another instance of this same program runs, in any mode; else 0.
Int16 previousInstanceFlag();

// The program's name: its executable's name without the extension.
std::wstring programTitle();

// Sizes in twips (1/1440 inch) from the display's pixels and dots per inch.
class ScreenMetrics {
public:
    float Width() const;
    float Height() const;
    float TwipsPerPixelX() const;
    float TwipsPerPixelY() const;
};
extern const ScreenMetrics Screen;

namespace runtime {
// The screen's size in pixels; raises when the system cannot tell it.
SIZE screenPixels();
// The name of the object whose existence tells that a program of this title
// runs.
std::wstring instanceMarkerName(std::wstring programTitle);
// True once the error report has begun: no further event is raised.
bool reportingError();
// Inside a catch block: ends the program through the error report for the
// exception being handled, whatever its type. No exception may cross the
// system's frames, so every entry from Windows into the program ends in it.
[[noreturn]] void reportCurrentExceptionAndEnd() noexcept;
// Runs the program: its start-up procedure, then the event loop for as long
// as a form is loaded. Returns the process exit code.
int run(void (*startUp)());
}  // namespace runtime

}  // namespace forms
