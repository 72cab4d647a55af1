#pragma once
// A form: one top-level window with its design settings, its controls, its
// persistent image and its events. A program's form class derives from Form,
// passes its design to the constructor and overrides the events it handles.
// Events run on the program's one thread, only while it waits in the event
// loop or yields to it (yieldToEventLoop).

#include "runtime/Picture.h"
#include "runtime/Values.h"
#include "runtime/Win32Handles.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace forms {

using Color = std::uint32_t;  // red in the low byte, then green, then blue

// The values of WindowState.
namespace windowState {
inline constexpr std::int16_t Normal = 0;
inline constexpr std::int16_t Minimised = 1;
inline constexpr std::int16_t Maximised = 2;
}  // namespace windowState

// The values of DrawMode: the raster operation of pen and fill drawing.
namespace drawMode {
inline constexpr std::int16_t MaskPen = 9;   // the pixel AND the colour
inline constexpr std::int16_t CopyPen = 13;  // the colour itself
}  // namespace drawMode

// The Button argument of the mouse events: one bit a button.
namespace mouseButton {
inline constexpr std::int16_t Left = 1;
inline constexpr std::int16_t Right = 2;
inline constexpr std::int16_t Middle = 4;
}  // namespace mouseButton

// The Shift argument of the mouse events: one bit a modifier key held down.
namespace modifierKey {
inline constexpr std::int16_t Shift = 1;
inline constexpr std::int16_t Control = 2;
inline constexpr std::int16_t Alt = 4;
}  // namespace modifierKey

constexpr Color Rgb(int red, int green, int blue) {
    return static_cast<Color>(red & 0xFF) | static_cast<Color>(green & 0xFF) << 8 |
           static_cast<Color>(blue & 0xFF) << 16;
}

enum class BorderStyle { None = 0, Sizable = 2 };
enum class StartUpPosition { Manual = 0, WindowsDefault = 3 };

struct FormDesign {
    std::wstring caption;
    BorderStyle borderStyle = BorderStyle::Sizable;
    bool showInTaskbar = true;
    int icon = 0;  // resource id of the window's icon, 0 for none
    StartUpPosition startUpPosition = StartUpPosition::WindowsDefault;
    // Outer place and size in twips; the place counts only when Manual.
    float left = 0;
    float top = 0;
    float width = 4800;
    float height = 3600;
};

// Marks Line's filled-box form: Line(x1, y1, x2, y2, colour, filledBox).
struct FilledBox {};
inline constexpr FilledBox filledBox{};

class Control;
class Form;

namespace runtime {
bool anyFormLoaded();
// Keyboard navigation between a form's controls (Tab, Enter on a button),
// before the message reaches its window. True when handled.
bool dispatchNavigationKey(const MSG& message);
// Converts between twips and pixels of the screen.
int pixelsX(float twips);
int pixelsY(float twips);
}  // namespace runtime

class Form {
public:
    explicit Form(FormDesign design);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Creates the hidden window and its controls and raises Load inside the
    // call. Loading a loaded form does nothing.
    void Load();
    // Loads the form if needed, shows it modeless and without an owner, and
    // returns at once.
    void Show();
    void Hide();
    bool loaded() const { return window_.get() != nullptr; }

    Int16 WindowState() const { return windowState_; }
    void WindowState(Int16 state);

    // With AutoRedraw on, all drawing goes into a persistent image of the
    // window's size (at least the screen's), which repaints the window.
    bool AutoRedraw() const { return autoRedraw_; }
    void AutoRedraw(bool on);
    // The device context that drawing goes to: the persistent image's when
    // AutoRedraw is on.
    HDC hdc();
    // A copy of the persistent image.
    forms::Picture Image();
    // The background picture, drawn at the top left corner under everything.
    forms::Picture Picture() const { return picture_; }
    void Picture(const forms::Picture& picture);

    Int16 DrawMode() const { return drawMode_; }
    void DrawMode(Int16 mode);
    Color ForeColor() const { return foreColor_; }
    void ForeColor(Color color) { foreColor_ = color; }

    HWND hWnd() const;
    // Outer size in twips.
    float Width() const;
    float Height() const;

    // Copies the whole picture into the box (twips), scaled to it; width and
    // height default to the picture's own size. The draw mode does not apply.
    void PaintPicture(const forms::Picture& picture, float x, float y,
                      std::optional<float> width = std::nullopt, std::optional<float> height = std::nullopt);
    // A box between two corners (twips), filled with the colour (ForeColor
    // when omitted) under the current draw mode.
    void Line(float x1, float y1, float x2, float y2, std::optional<Color> color, FilledBox);

protected:
    virtual void Form_Load() {}
    // Raised when a form without persistent image must be redrawn.
    virtual void Form_Paint() {}
    // Coordinates in twips, in the client area.
    virtual void Form_MouseDown(Int16 /*Button*/, Int16 /*Shift*/, float /*x*/, float /*y*/) {}
    virtual void Form_MouseMove(Int16 /*Button*/, Int16 /*Shift*/, float /*x*/, float /*y*/) {}

private:
    friend class Control;
    friend struct FormWindowProcedure;
    friend bool runtime::dispatchNavigationKey(const MSG& message);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onPaint();
    void onMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void onSize();
    bool handleNavigationKey(const MSG& message);
    void focusFirstControl();
    void restoreFocus();
    void moveFocus(bool backwards);
    std::vector<Control*> focusOrder() const;

    void ensurePersistentImage();
    // The back colour, with the background picture at the top left corner.
    void paintBackground(HDC dc, SIZE size) const;
    void invalidate(const RECT* rect);

    FormDesign design_;
    std::vector<Control*> controls_;
    // The control that had the focus when the form was last deactivated.
    HWND focusedControl_ = nullptr;
    // Before the window, so that the window goes first: it uses them.
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
    UniqueWindow window_;

    Int16 windowState_ = windowState::Normal;
    bool autoRedraw_ = false;
    Int16 drawMode_ = drawMode::CopyPen;
    Color foreColor_ = 0;  // black, the default pen
    forms::Picture picture_;

    std::unique_ptr<MemoryBitmap> image_;  // the persistent image, while AutoRedraw is on and loaded
};

// Loads a form: creates it hidden and raises its Load event.
inline void Load(Form& form) { form.Load(); }

// A form class's one global default instance, created on first use.
template <typename FormClass>
FormClass& DefaultInstance() {
    static FormClass instance;
    return instance;
}

}  // namespace forms
