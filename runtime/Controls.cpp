#include "runtime/Controls.h"

#include "runtime/Application.h"

namespace forms {

namespace {

// Identifiers are unique across all forms, since a form offers each WM_TIMER to every control and
// the identifier alone picks the right one. They start at 1 because SetTimer does not accept 0 as
// the identifier of a window's timer.
UINT_PTR nextTimerId() {
    static UINT_PTR next = 1;
    return next++;
}

// The right and bottom edges are rounded as positions, not as sizes, so boxes that touch in twips
// also touch in pixels. At 15 twips per pixel, left 20 and width 20 give edges 1 and 3.
RECT pixelBox(float left, float top, float width, float height) {
    return {runtime::pixelsX(left), runtime::pixelsY(top), runtime::pixelsX(left + width),
            runtime::pixelsY(top + height)};
}

}  // namespace

Timer::Timer(Form& parent, TimerDesign design, std::function<void()> onTimer)
    : Control(parent), design_(design), event_(std::move(onTimer)), timerId_(nextTimerId()) {}

void Timer::create(HWND formWindow) {
    formWindow_ = formWindow;
    restart();
}

// Clearing the window handle also turns later restart calls into no-ops until create runs again.
void Timer::stop() {
    if (formWindow_) ::KillTimer(formWindow_, timerId_);
    formWindow_ = nullptr;
}

// Brings the system timer in line with the design. It is always killed first, so disabling it or
// setting interval 0 leaves none running, and any change of a running timer begins a full new
// interval. Before the form loads there is nothing to do; create calls this again.
void Timer::restart() {
    if (!formWindow_) return;
    ::KillTimer(formWindow_, timerId_);
    if (design_.enabled && design_.interval > Int32(0)) {
        if (!::SetTimer(formWindow_, timerId_, static_cast<UINT>(design_.interval.value()), nullptr))
            errors::raise(errors::SystemCallFailed);
    }
}

void Timer::Interval(Int32 milliseconds) {
    if (milliseconds < Int32(0)) errors::raise(errors::InvalidRequest);
    design_.interval = milliseconds;
    restart();
}

void Timer::Enabled(bool enabled) {
    design_.enabled = enabled;
    restart();
}

void Timer::onTimer(UINT_PTR timerId) {
    if (timerId == timerId_ && event_) event_();
}

Image::Image(Form& parent, int pictureResource) : Control(parent), pictureResource_(pictureResource) {}

void Image::create(HWND) { picture_ = forms::Picture::fromResource(pictureResource_); }

PictureBox::PictureBox(Form& parent, PictureBoxDesign design, Int16 tabIndex)
    : Control(parent, tabIndex), design_(design), width_(design.width), height_(design.height) {}

void PictureBox::create(HWND) {
    if (design_.pictureResource != 0) picture_ = forms::Picture::fromResource(design_.pictureResource);
    // AutoSize may have been switched on before the form loaded, when there was no picture to
    // measure, so it is applied again now.
    if (autoSize_) AutoSize(true);
}

// Switching it off keeps the size last taken. At 15 twips per pixel, a picture of 100 by 40 pixels
// makes the box 1500 by 600 twips.
void PictureBox::AutoSize(bool on) {
    autoSize_ = on;
    // Borderless, so the box measures exactly its picture.
    if (on && !picture_.empty()) {
        width_ = static_cast<float>(picture_.widthPixels()) * Screen.TwipsPerPixelX();
        height_ = static_cast<float>(picture_.heightPixels()) * Screen.TwipsPerPixelY();
    }
}

CommandButton::CommandButton(Form& parent, CommandButtonDesign design, Int16 tabIndex,
                             std::function<void()> onClick)
    : Control(parent, tabIndex), design_(std::move(design)), event_(std::move(onClick)) {}

void CommandButton::create(HWND formWindow) {
    const RECT box = pixelBox(design_.left, design_.top, design_.width, design_.height);
    // An owner-drawn button paints nothing itself; the form gets WM_DRAWITEM and passes it to
    // onDrawItem.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (design_.graphical ? BS_OWNERDRAW : BS_PUSHBUTTON);
    button_.reset(::CreateWindowExW(0, L"BUTTON", design_.caption.c_str(), style, box.left, box.top,
                                    box.right - box.left, box.bottom - box.top, formWindow, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr));
    if (!button_) errors::raise(errors::SystemCallFailed);
    ::SendMessageW(button_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // The brush exists only for graphical buttons, the only ones that are asked to draw
    // themselves.
    if (design_.graphical) {
        face_.reset(::CreateSolidBrush(design_.backColor));
        if (!face_) errors::raise(errors::OutOfMemory);
    }
}

void CommandButton::click() {
    if (event_) event_();
}

void CommandButton::onDrawItem(const DRAWITEMSTRUCT& item) const {
    RECT face = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    ::FillRect(item.hDC, &face, face_.get());
    ::DrawEdge(item.hDC, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    const ScopedSelect font(item.hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, ::GetSysColor(COLOR_BTNTEXT));
    RECT text = face;
    // The caption moves one pixel right and down with the sunken edge, so the button looks pushed
    // in.
    if (pressed) ::OffsetRect(&text, 1, 1);
    ::DrawTextW(item.hDC, design_.caption.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = face;
        ::InflateRect(&focus, -4, -4);
        ::DrawFocusRect(item.hDC, &focus);
    }
}

Label::Label(Form& parent, LabelDesign design, Int16 tabIndex)
    : Control(parent, tabIndex), design_(std::move(design)) {}

void Label::create(HWND formWindow) {
    const WindowDC dc(formWindow);
    LOGFONTW font{};
    // A negative height asks for the size of the characters without internal leading, which is
    // what points measure. At 96 dots per inch, 8.25 points give 8.25 * 96 / 72 = 11, stored as
    // -11.
    font.lfHeight = -static_cast<LONG>(
        roundHalfEven(design_.font.size * static_cast<float>(::GetDeviceCaps(dc.get(), LOGPIXELSY)) / 72.0f));
    font.lfWeight = design_.font.weight;
    font.lfItalic = design_.font.italic;
    font.lfUnderline = design_.font.underline;
    font.lfStrikeOut = design_.font.strikethrough;
    font.lfCharSet = static_cast<BYTE>(design_.font.charset);
    font.lfQuality = DEFAULT_QUALITY;
    // At most 31 characters are copied, and copy adds no terminator; the zeroed structure supplies
    // it.
    design_.font.name.copy(font.lfFaceName, LF_FACESIZE - 1);
    font_.reset(::CreateFontIndirectW(&font));
    if (!font_) errors::raise(errors::OutOfMemory);
}

void Label::paintOver(HDC dc) const {
    RECT box = pixelBox(design_.left, design_.top, design_.width, design_.height);
    if (!design_.transparent) {
        const UniqueBrush back(::CreateSolidBrush(design_.backColor));
        ::FillRect(dc, &box, back.get());
    }
    const ScopedSelect font(dc, font_.get());
    // The form class has its own DC, so settings outlast this paint. Mode and colour are put back
    // afterwards, or they would leak into the program's later drawing.
    const int previousMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColor = ::SetTextColor(dc, design_.foreColor);
    ::DrawTextW(dc, design_.caption.c_str(), -1, &box, DT_LEFT | DT_TOP | DT_WORDBREAK);
    ::SetTextColor(dc, previousColor);
    ::SetBkMode(dc, previousMode);
}

}  // namespace forms
