// A program on the forms runtime for the end-to-end tests: its first word
// chooses a scenario, and its window's title names the scenario so the test
// finds it on the X display.
//   draw            a 320 x 240 pixel window at (0, 0) whose persistent image
//                   holds light grey, the tile scaled into (10, 20)-(110, 70)
//                   and a mask-pen box over its right half
//   cover           a 200 x 200 pixel red window at (0, 0)
//   mouse FILE      a full-screen window that appends each mouse event to FILE
//   instance NAME   a window whose title names it and the previous-instance flag
//   echo ...        a window whose title shows the argument string
//   squat TITLE     a window "Forms Probe squat" while the probe holds, under
//                   the name of program TITLE's instance marker, an object of
//                   another kind, so that TITLE cannot claim its marker
//   fail KIND WHEN  raises KIND (see faults) WHEN: "main", in Main before any
//                   window shows; "timer", in the timer event of a small
//                   window; "click", at a click on a full-screen window that
//                   has hidden the pointer, as the saver does. The window is
//                   titled "Forms Probe fail".
//   msgbox          a message box titled "Forms Probe question", then a window
//                   whose title shows the button that closed it

#include "resource_ids.h"
#include "runtime/Application.h"
#include "runtime/Controls.h"

#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

std::wstring firstWord(const std::wstring& text) { return text.substr(0, text.find(L' ')); }

std::wstring restAfterFirstWord(const std::wstring& text) {
    const std::size_t space = text.find(L' ');
    return space == std::wstring::npos ? L"" : text.substr(space + 1);
}

forms::FormDesign probeDesign(const std::wstring& caption, float width, float height) {
    return {.caption = caption, .borderStyle = forms::BorderStyle::None, .showInTaskbar = false,
            .startUpPosition = forms::StartUpPosition::Manual, .width = width, .height = height};
}

class DrawProbe : public forms::Form {
public:
    DrawProbe() : forms::Form(probeDesign(L"Forms Probe draw", 320 * 15.0f, 240 * 15.0f)) {}

private:
    void Form_Load() override {
        const float twips = forms::Screen.TwipsPerPixelX();
        AutoRedraw(true);
        Line(0, 0, 319 * twips, 239 * twips, forms::Rgb(192, 192, 192), forms::filledBox);
        PaintPicture(forms::Picture::fromResource(IDR_TILE), 10 * twips, 20 * twips, 100 * twips, 50 * twips);
        DrawMode(forms::drawMode::MaskPen);
        ForeColor(forms::Rgb(170, 210, 250));
        Line(160 * twips, 0, 319 * twips, 239 * twips, std::nullopt, forms::filledBox);
    }
};

class CoverProbe : public forms::Form {
public:
    CoverProbe() : forms::Form(probeDesign(L"Forms Probe cover", 200 * 15.0f, 200 * 15.0f)) {}

private:
    void Form_Paint() override { Line(0, 0, Width(), Height(), forms::Rgb(255, 0, 0), forms::filledBox); }
};

class MouseProbe : public forms::Form {
public:
    explicit MouseProbe(const std::wstring& logPath)
        : forms::Form({.caption = L"Forms Probe mouse", .borderStyle = forms::BorderStyle::None,
                       .showInTaskbar = false}),
          log_(logPath.c_str(), std::ios::app | std::ios::binary) {
        WindowState(forms::windowState::Maximised);
    }

private:
    void Form_MouseMove(forms::Int16 button, forms::Int16 shift, float x, float y) override {
        write("move", button, shift, x, y);
    }
    void Form_MouseDown(forms::Int16 button, forms::Int16 shift, float x, float y) override {
        write("down", button, shift, x, y);
    }
    void write(const char* event, forms::Int16 button, forms::Int16 shift, float x, float y) {
        log_ << event << ' ' << button.value() << ' ' << shift.value() << ' ' << x << ' ' << y << std::endl;
    }
    std::ofstream log_;
};

class CaptionProbe : public forms::Form {
public:
    explicit CaptionProbe(const std::wstring& caption)
        : forms::Form(probeDesign(caption, 100 * 15.0f, 100 * 15.0f)) {}
};

template <typename ProbeForm, typename... Arguments>
void showProbe(Arguments&&... arguments) {
    static ProbeForm probe(std::forward<Arguments>(arguments)...);
    probe.Show();
}

using Fault = std::function<void()>;

// What the fail scenario raises, by name: errors of the runtime's own, the
// standard library's exceptions, and a value that is no exception class.
const std::map<std::wstring, Fault>& faults() {
    static const std::map<std::wstring, Fault> byName{
        {L"overflow", [] { forms::Int16(32767) + forms::Int16(1); }},
        {L"division", [] { forms::Int16(1) / forms::Int16(0); }},
        {L"bad_alloc", [] { throw std::bad_alloc(); }},
        {L"length_error", [] { std::vector<char>().reserve(std::vector<char>().max_size() + 1); }},
        {L"logic_error", [] { throw std::logic_error("a fault in the probe"); }},
        {L"bad_function_call", [] { Fault()(); }},
        {L"int", [] { throw 7; }},
    };
    return byName;
}

class TimerFailProbe : public forms::Form {
public:
    explicit TimerFailProbe(Fault fault)
        : forms::Form(probeDesign(L"Forms Probe fail", 100 * 15.0f, 100 * 15.0f)), fault_(std::move(fault)) {}

private:
    Fault fault_;
    forms::Timer failTimer_{*this, {.interval = 50}, [this] { fault_(); }};
};

class ClickFailProbe : public forms::Form {
public:
    explicit ClickFailProbe(Fault fault)
        : forms::Form({.caption = L"Forms Probe fail", .borderStyle = forms::BorderStyle::None,
                       .showInTaskbar = false}),
          fault_(std::move(fault)) {
        WindowState(forms::windowState::Maximised);
    }

private:
    void Form_Load() override { ::ShowCursor(FALSE); }
    void Form_MouseDown(forms::Int16, forms::Int16, float, float) override { fault_(); }
    Fault fault_;
};

void fail(const std::wstring& kind, const std::wstring& when) {
    const auto fault = faults().find(kind);
    // An unknown kind shows nothing, so the program ends at once with 0.
    if (fault == faults().end()) return;
    if (when == L"main") fault->second();
    else if (when == L"timer") showProbe<TimerFailProbe>(fault->second);
    else if (when == L"click") showProbe<ClickFailProbe>(fault->second);
}

}  // namespace

void Main() {
    const std::wstring command = forms::argumentString();
    const std::wstring scenario = firstWord(command);
    if (scenario == L"draw") showProbe<DrawProbe>();
    else if (scenario == L"cover") showProbe<CoverProbe>();
    else if (scenario == L"mouse") showProbe<MouseProbe>(restAfterFirstWord(command));
    else if (scenario == L"instance")
        showProbe<CaptionProbe>(L"Forms Probe instance " + restAfterFirstWord(command) + L" " +
                                std::to_wstring(forms::previousInstanceFlag().value()));
    else if (scenario == L"echo") showProbe<CaptionProbe>(L"Forms Probe echo [" + command + L"]");
    else if (scenario == L"squat") {
        static const forms::UniqueKernelHandle squatter(::CreateEventW(
            nullptr, TRUE, FALSE, forms::runtime::instanceMarkerName(restAfterFirstWord(command)).c_str()));
        if (squatter) showProbe<CaptionProbe>(L"Forms Probe squat");
    } else if (scenario == L"fail") {
        const std::wstring kindAndWhen = restAfterFirstWord(command);
        fail(firstWord(kindAndWhen), restAfterFirstWord(kindAndWhen));
    } else if (scenario == L"msgbox") {
        const forms::Int16 button = forms::messageBox(L"Proceed?", 0, L"Forms Probe question");
        showProbe<CaptionProbe>(L"Forms Probe answer " + std::to_wstring(button.value()));
    }
}
