#include "runtime/Form.h"

#include "runtime/Application.h"
#include "runtime/Controls.h"

#include <windowsx.h>

#include <algorithm>

namespace forms {

namespace {

constexpr wchar_t formClassName[] = L"FormsRuntimeForm";

// Holds plain pointers and owns nothing. A form enters it in Load and leaves it in its destructor
// or at WM_DESTROY. As a function-local static it is built at first use, whatever the order in
// which global objects are set up.
std::vector<Form*>& loadedForms() {
    static std::vector<Form*> forms;
    return forms;
}

// Gives null before WM_NCCREATE has stored the pointer and after the Form's destructor has cleared
// it.
Form* formOf(HWND window) { return reinterpret_cast<Form*>(::GetWindowLongPtrW(window, GWLP_USERDATA)); }

Int16 shiftState(WPARAM keys) {
    std::int16_t state = 0;
    if (keys & MK_SHIFT) state |= modifierKey::Shift;
    if (keys & MK_CONTROL) state |= modifierKey::Control;
    if (::GetKeyState(VK_MENU) < 0) state |= modifierKey::Alt;
    return state;
}

Int16 buttonState(WPARAM keys) {
    std::int16_t state = 0;
    if (keys & MK_LBUTTON) state |= mouseButton::Left;
    if (keys & MK_RBUTTON) state |= mouseButton::Right;
    if (keys & MK_MBUTTON) state |= mouseButton::Middle;
    return state;
}

// The default back colour of a form, also under a background picture that
// does not cover it.
HBRUSH backgroundBrush() { return ::GetSysColorBrush(COLOR_BTNFACE); }

}  // namespace

// The window procedure of every form: binds the Form at WM_NCCREATE, lets it
// go at WM_NCDESTROY and hands each message between to it. Any exception
// ends the program here, since none may cross the system's frames.
struct FormWindowProcedure {
    static LRESULT CALLBACK handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            auto* form = static_cast<Form*>(create->lpCreateParams);
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
            form->window_.reset(window);
        }
        Form* form = formOf(window);
        if (message == WM_NCDESTROY && form) {
            // The window is gone: the form must not destroy it again.
            ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            form->window_.release();
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
        if (!form || runtime::reportingError()) return ::DefWindowProcW(window, message, wParam, lParam);
        try {
            return form->handleMessage(message, wParam, lParam);
        } catch (...) {
            runtime::reportCurrentExceptionAndEnd();
        }
    }

    static void registerClass() {
        // The class is registered once per process, at the first Load. A failure is remembered
        // too, so every later Load raises the same error.
        static const bool registered = [] {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof(windowClass);
            // Its own DC: drawing outside Paint and inside it share one DC.
            windowClass.style = CS_OWNDC;
            windowClass.lpfnWndProc = &FormWindowProcedure::handle;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
            windowClass.lpszClassName = formClassName;
            return ::RegisterClassExW(&windowClass) != 0;
        }();
        if (!registered) errors::raise(errors::SystemCallFailed);
    }
};

namespace runtime {

bool anyFormLoaded() { return !loadedForms().empty(); }

int pixelsX(float twips) { return Int32::fromFloat(twips / Screen.TwipsPerPixelX()).value(); }
int pixelsY(float twips) { return Int32::fromFloat(twips / Screen.TwipsPerPixelY()).value(); }

// Key messages go to the window with the focus, here a button, so the form is found as its parent.
// False leaves the message to normal dispatch; this includes keys sent to the form itself.
bool dispatchNavigationKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || !message.hwnd) return false;
    const HWND parent = ::GetParent(message.hwnd);
    for (Form* form : loadedForms())
        if (form->window_.get() == parent) return form->handleNavigationKey(message);
    return false;
}

}  // namespace runtime

// Registration follows the order in which the form class constructs its controls. The same order
// later serves for creation, timer calls and label painting, and it breaks ties in the tab order.
Control::Control(Form& parent, Int16 tabIndex) : parent_(parent), tabIndex_(tabIndex) {
    parent.controls_.push_back(this);
}

// A form class's controls are its members, gone before the Form part of it.
Control::~Control() { std::erase(parent_.controls_, this); }

// The list of loaded forms is made before the first form, so that it is
// still there when a form still loaded at the end is destroyed.
Form::Form(FormDesign design) : design_(std::move(design)) { loadedForms(); }

// The pointer is cleared because the window outlives this body, and its last messages must not
// reach a Form that is half destroyed. They go to the default procedure, so the WM_DESTROY branch
// does not run for it and the list entry is removed here.
Form::~Form() {
    if (!loaded()) return;
    std::erase(loadedForms(), this);
    ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

// A second call does nothing, so Show and hdc can call this freely. The order matters: by the time
// Form_Load runs, the window, the controls and the persistent image are ready for it to use.
void Form::Load() {
    if (loaded()) return;
    FormWindowProcedure::registerClass();

    // Clipping the children keeps the form's background from being painted over its buttons.
    DWORD style = WS_CLIPCHILDREN;
    switch (design_.borderStyle) {
    case BorderStyle::None: style |= WS_POPUP; break;
    case BorderStyle::Sizable: style |= WS_OVERLAPPEDWINDOW; break;
    }
    // A tool window stays off the taskbar, while WS_EX_APPWINDOW puts the form on it.
    const DWORD extendedStyle = design_.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;

    const int width = runtime::pixelsX(design_.width);
    const int height = runtime::pixelsY(design_.height);
    int left = CW_USEDEFAULT;
    int top = CW_USEDEFAULT;
    switch (design_.startUpPosition) {
    case StartUpPosition::Manual:
        left = runtime::pixelsX(design_.left);
        top = runtime::pixelsY(design_.top);
        break;
    case StartUpPosition::WindowsDefault:
        if (style & WS_POPUP) left = top = 0;  // popups take no default place
        break;
    }

    // WM_NCCREATE hands the new window to window_.
    const HWND window = ::CreateWindowExW(extendedStyle, formClassName, design_.caption.c_str(), style, left, top,
                                          width, height, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    if (!window) errors::raise(errors::SystemCallFailed);

    if (design_.icon != 0) {
        const HINSTANCE instance = ::GetModuleHandleW(nullptr);
        // Loaded without LR_SHARED, so the form owns both icons and must keep them as long as the
        // window uses them.
        bigIcon_.reset(static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(design_.icon), IMAGE_ICON,
                                                       ::GetSystemMetrics(SM_CXICON),
                                                       ::GetSystemMetrics(SM_CYICON), 0)));
        smallIcon_.reset(static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(design_.icon), IMAGE_ICON,
                                                         ::GetSystemMetrics(SM_CXSMICON),
                                                         ::GetSystemMetrics(SM_CYSMICON), 0)));
        ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
        ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
    }

    for (Control* control : controls_) control->create(window);
    // Listed before Form_Load, so Tab and Enter already work if that event yields to the event
    // loop.
    loadedForms().push_back(this);
    // AutoRedraw may have been set before there was a window to measure; the image it needs is
    // made now, before Form_Load can draw.
    if (autoRedraw_) ensurePersistentImage();
    Form_Load();
}

void Form::Show() {
    Load();
    if (::IsWindowVisible(window_.get())) return;
    if (windowState_ == windowState::Maximised && design_.borderStyle == BorderStyle::None) {
        // A borderless window maximises over its whole monitor. Wine leaves
        // the X window of a maximised window at its earlier size, so the
        // window takes the monitor's size before it shows.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        ::GetMonitorInfoW(::MonitorFromWindow(window_.get(), MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT& area = monitor.rcMonitor;
        ::SetWindowPos(window_.get(), nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::ShowWindow(window_.get(), windowState_ == windowState::Maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    focusFirstControl();
}

// The form stays loaded while hidden, so its timers go on and the event loop does not end.
void Form::Hide() {
    if (loaded()) ::ShowWindow(window_.get(), SW_HIDE);
}

void Form::WindowState(Int16 state) {
    if (state != windowState::Normal && state != windowState::Minimised && state != windowState::Maximised)
        errors::raise(errors::InvalidRequest);
    windowState_ = state;
    if (loaded() && ::IsWindowVisible(window_.get()))
        ::ShowWindow(window_.get(), state == windowState::Maximised ? SW_MAXIMIZE
                                    : state == windowState::Normal  ? SW_RESTORE
                                                                    : SW_MINIMIZE);
}

HWND Form::hWnd() const {
    if (!loaded()) errors::raise(errors::InvalidRequest);
    return window_.get();
}

// The design value before loading, the real window with its borders afterwards. The two can differ
// by rounding: at 15 twips per pixel, 1000 twips become 67 pixels, which read back as 1005.
float Form::Width() const {
    if (!loaded()) return design_.width;
    RECT rect;
    ::GetWindowRect(window_.get(), &rect);
    return static_cast<float>(rect.right - rect.left) * Screen.TwipsPerPixelX();
}

float Form::Height() const {
    if (!loaded()) return design_.height;
    RECT rect;
    ::GetWindowRect(window_.get(), &rect);
    return static_cast<float>(rect.bottom - rect.top) * Screen.TwipsPerPixelY();
}

// Switching it off discards the image and all that was drawn in it; from then on the Paint event
// supplies the content. Switching it on for a loaded form makes the image at once.
void Form::AutoRedraw(bool on) {
    autoRedraw_ = on;
    if (!on) image_.reset();
    else if (loaded()) ensurePersistentImage();
    invalidate(nullptr);
}

void Form::ensurePersistentImage() {
    RECT client{};
    ::GetClientRect(window_.get(), &client);
    const SIZE current = image_ ? image_->size() : SIZE{};
    // At least the screen's size, so a window maximised later keeps all of it.
    const SIZE wanted{std::max({client.right, runtime::screenPixels().cx, current.cx}),
                      std::max({client.bottom, runtime::screenPixels().cy, current.cy})};
    if (image_ && wanted.cx == current.cx && wanted.cy == current.cy) return;

    auto grown = std::make_unique<MemoryBitmap>(wanted.cx, wanted.cy);
    if (!*grown) errors::raise(errors::OutOfMemory);
    if (image_) {
        // What was drawn stays; the new part gets the back colour.
        const RECT all{0, 0, wanted.cx, wanted.cy};
        ::FillRect(grown->dc(), &all, backgroundBrush());
        ::BitBlt(grown->dc(), 0, 0, current.cx, current.cy, image_->dc(), 0, 0, SRCCOPY);
    } else {
        paintBackground(grown->dc(), wanted);
    }
    image_ = std::move(grown);
}

// Covers the whole area first, since the picture is drawn at its own size from the top left corner
// and may leave a part bare.
void Form::paintBackground(HDC dc, SIZE size) const {
    const RECT all{0, 0, size.cx, size.cy};
    ::FillRect(dc, &all, backgroundBrush());
    if (!picture_.empty()) picture_.drawScaled(dc, 0, 0, picture_.widthPixels(), picture_.heightPixels());
}

// Can load the form and so run Form_Load. With AutoRedraw on, the DC belongs to the memory image,
// and what is drawn there shows only after invalidate leads to a paint.
HDC Form::hdc() {
    if (!loaded()) Load();
    if (autoRedraw_) return image_->dc();
    // A class-owned DC: it is the window's for its whole life, no release.
    return ::GetDC(window_.get());
}

forms::Picture Form::Image() {
    if (!autoRedraw_) {
        // Without a persistent image only the client area can be copied, and hWnd raises an error
        // if the form is not loaded.
        RECT client{};
        ::GetClientRect(hWnd(), &client);
        return forms::Picture::copyOf(hdc(), client.right, client.bottom);
    }
    return forms::Picture::copyOf(hdc(), image_->size().cx, image_->size().cy);
}

void Form::Picture(const forms::Picture& picture) {
    picture_ = picture;
    // Repainting the background wipes everything drawn in the persistent image so far. It must
    // follow the assignment above, because paintBackground reads picture_.
    if (autoRedraw_ && image_) paintBackground(image_->dc(), image_->size());
    invalidate(nullptr);
}

void Form::DrawMode(Int16 mode) {
    if (mode < Int16(R2_BLACK) || mode > Int16(R2_WHITE)) errors::raise(errors::InvalidRequest);
    drawMode_ = mode;
}

// A null rectangle means the whole client area. No erase is requested, since onPaint covers all it
// is asked for.
void Form::invalidate(const RECT* rect) {
    if (loaded()) ::InvalidateRect(window_.get(), rect, FALSE);
}

void Form::PaintPicture(const forms::Picture& picture, float x, float y, std::optional<float> width,
                        std::optional<float> height) {
    if (picture.empty()) errors::raise(errors::PictureFailed);
    // The picture's own size only when none is given: it asks the screen.
    const float boxWidth = width ? *width : static_cast<float>(picture.widthPixels()) * Screen.TwipsPerPixelX();
    const float boxHeight = height ? *height : static_cast<float>(picture.heightPixels()) * Screen.TwipsPerPixelY();
    const Int32 left = runtime::pixelsX(x);
    const Int32 top = runtime::pixelsY(y);
    const Int32 right = runtime::pixelsX(x + boxWidth);
    const Int32 bottom = runtime::pixelsY(y + boxHeight);
    picture.drawScaled(hdc(), left.value(), top.value(), (right - left).value(), (bottom - top).value());
    if (autoRedraw_) {
        const RECT box{left.value(), top.value(), right.value(), bottom.value()};
        invalidate(&box);
    }
}

void Form::Line(float x1, float y1, float x2, float y2, std::optional<Color> color, FilledBox) {
    const Color fill = color.value_or(foreColor_);
    const int left = std::min(runtime::pixelsX(x1), runtime::pixelsX(x2));
    const int right = std::max(runtime::pixelsX(x1), runtime::pixelsX(x2));
    const int top = std::min(runtime::pixelsY(y1), runtime::pixelsY(y2));
    const int bottom = std::max(runtime::pixelsY(y1), runtime::pixelsY(y2));
    const HDC dc = hdc();
    const UniquePen pen(::CreatePen(PS_SOLID, 1, fill));
    const UniqueBrush brush(::CreateSolidBrush(fill));
    if (!pen || !brush) errors::raise(errors::OutOfMemory);
    const ScopedSelect selectPen(dc, pen.get());
    const ScopedSelect selectBrush(dc, brush.get());
    const ScopedDrawMode mode(dc, drawMode_.value());
    // Both corners belong to the box.
    const RECT box{left, top, (Int32(right) + Int32(1)).value(), (Int32(bottom) + Int32(1)).value()};
    if (!::Rectangle(dc, box.left, box.top, box.right, box.bottom)) errors::raise(errors::SystemCallFailed);
    if (autoRedraw_) invalidate(&box);
}

LRESULT Form::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = window_.get();
    switch (message) {
    case WM_ERASEBKGND: return 1;  // WM_PAINT covers everything
    case WM_PAINT: onPaint(); return 0;
    case WM_SIZE: onSize(); return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: onMouse(message, wParam, lParam); return 0;
    case WM_TIMER:
        // Every control gets the identifier; a timer acts only on its own and the other controls
        // ignore it.
        for (Control* control : controls_) control->onTimer(wParam);
        return 0;
    case WM_COMMAND:
        // A graphical (owner-drawn) button reports the second click of a
        // quick pair as a double click; it is a click all the same.
        if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED)
            for (Control* control : controls_)
                if (control->focusWindow() == reinterpret_cast<HWND>(lParam)) control->click();
        return 0;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        for (Control* control : controls_)
            if (control->focusWindow() == item.hwndItem) control->onDrawItem(item);
        return TRUE;
    }
    case WM_ACTIVATE:
        // As a dialog does: the control that had the focus gets it back when
        // the form is active again, after a message box for instance.
        if (LOWORD(wParam) == WA_INACTIVE) focusedControl_ = ::GetFocus();
        // On activation the default handling gives the form the focus, which brings WM_SETFOCUS
        // and with it restoreFocus.
        return ::DefWindowProcW(window, message, wParam, lParam);
    case WM_SETFOCUS: restoreFocus(); return 0;
    case WM_CLOSE: return 0;  // a form closes only when the program ends it
    case WM_DESTROY:
        std::erase(loadedForms(), this);
        // Only the last form to go posts WM_QUIT; while others remain, the event loop must keep
        // running.
        if (loadedForms().empty()) ::PostQuitMessage(0);
        return 0;
    default: return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

void Form::onPaint() {
    const PaintDC paint(window_.get());
    // With AutoRedraw on, the image is the whole content: only the damaged rectangle is copied and
    // the Paint event is not raised.
    if (autoRedraw_ && image_) {
        const RECT& update = paint.updateRect();
        ::BitBlt(paint.get(), update.left, update.top, update.right - update.left, update.bottom - update.top,
                 image_->dc(), update.left, update.top, SRCCOPY);
        return;
    }
    RECT client;
    ::GetClientRect(window_.get(), &client);
    paintBackground(paint.get(), {client.right, client.bottom});
    // Form_Paint draws through hdc, which for this window class is the DC that is being painted.
    // It comes after the background and before the labels, so each layer lies on top of the one
    // before.
    Form_Paint();
    for (const Control* control : controls_) control->paintOver(paint.get());
}

void Form::onSize() {
    // Matters when the window grows beyond the image, for instance across two monitors.
    if (autoRedraw_) ensurePersistentImage();
}

void Form::onMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const float x = static_cast<float>(GET_X_LPARAM(lParam)) * Screen.TwipsPerPixelX();
    const float y = static_cast<float>(GET_Y_LPARAM(lParam)) * Screen.TwipsPerPixelY();
    const Int16 shift = shiftState(wParam);
    switch (message) {
    case WM_MOUSEMOVE: Form_MouseMove(buttonState(wParam), shift, x, y); break;
    case WM_LBUTTONDOWN: Form_MouseDown(mouseButton::Left, shift, x, y); break;
    case WM_RBUTTONDOWN: Form_MouseDown(mouseButton::Right, shift, x, y); break;
    case WM_MBUTTONDOWN: Form_MouseDown(mouseButton::Middle, shift, x, y); break;
    }
}

// Controls without a window, such as timers and labels, drop out. The sort is stable, so buttons
// with equal tab indexes keep their registration order.
std::vector<Control*> Form::focusOrder() const {
    std::vector<Control*> order;
    for (Control* control : controls_)
        if (control->focusWindow()) order.push_back(control);
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->tabIndex_ < b->tabIndex_; });
    return order;
}

void Form::focusFirstControl() {
    const std::vector<Control*> order = focusOrder();
    if (!order.empty()) ::SetFocus(order.front()->focusWindow());
}

void Form::restoreFocus() {
    const std::vector<Control*> order = focusOrder();
    // The remembered handle may be null or belong to another window, so it is used only if it
    // matches one of this form's buttons.
    const bool remembered = std::any_of(order.begin(), order.end(),
                                        [this](const Control* c) { return c->focusWindow() == focusedControl_; });
    if (remembered) ::SetFocus(focusedControl_);
    else focusFirstControl();
}

void Form::moveFocus(bool backwards) {
    const std::vector<Control*> order = focusOrder();
    if (order.empty()) return;
    const HWND focused = ::GetFocus();
    auto current = std::find_if(order.begin(), order.end(),
                                [focused](const Control* c) { return c->focusWindow() == focused; });
    std::size_t index = current == order.end() ? 0 : static_cast<std::size_t>(current - order.begin());
    // Both directions wrap round. Adding the size before subtracting 1 keeps the unsigned index
    // from going below zero: with three buttons, going back from 0 gives (0 + 3 - 1) % 3 = 2.
    index = backwards ? (index + order.size() - 1) % order.size() : (index + 1) % order.size();
    ::SetFocus(order[index]->focusWindow());
}

// Does the work a dialog would do for Tab and Enter; true tells dispatch to drop the key. Other
// keys return false and go to the button, which turns Space into a click by itself.
bool Form::handleNavigationKey(const MSG& message) {
    for (Control* control : controls_) {
        if (control->focusWindow() != message.hwnd) continue;
        if (message.wParam == VK_TAB) {
            moveFocus(::GetKeyState(VK_SHIFT) < 0);
            return true;
        }
        if (message.wParam == VK_RETURN) {
            control->click();
            return true;
        }
    }
    return false;
}

}  // namespace forms
