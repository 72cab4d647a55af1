#include "saver/frmSaver.h"

#include "assets/resource_ids.h"
#include "runtime/Application.h"
#include "saver/SaverRules.h"
#include "saver/modTranslucent.h"

#include <memory>
#include <type_traits>

namespace {

// Gives the desktop's device context back to the desktop window.
struct DesktopRelease {
    HWND desktopWindow;
    void operator()(HDC dc) const { modTranslucent::ReleaseDC(desktopWindow, dc); }
};
using DesktopDC = std::unique_ptr<std::remove_pointer_t<HDC>, DesktopRelease>;

}  // namespace

frmSaver::frmSaver()
    : forms::Form({.caption = L"Lorvenna Screen Saver",
                   .borderStyle = forms::BorderStyle::None,
                   .showInTaskbar = false,
                   .icon = IDI_PROGRAM,
                   .startUpPosition = forms::StartUpPosition::WindowsDefault}),
      Timer1(*this, {.interval = 30000}, [this] { Timer1_Timer(); }),
      imgPicture(saver::pictureCount, [this](int index) {
          return std::make_unique<forms::Image>(*this, IDR_SAVER_PICTURE_0 + index);
      }) {}

void frmSaver::MakeTranslucent(forms::Form& TargetForm, std::optional<forms::Color> TintColor) {
    if (!TintColor) TintColor = forms::Rgb(170, 210, 250);
    TargetForm.AutoRedraw(true);
    TargetForm.Hide();
    forms::yieldToEventLoop();

    const HWND desktopWindow = modTranslucent::GetDesktopWindow();
    // Null when the desktop cannot be had: the copy then draws nothing and
    // the backdrop is the tinted empty image.
    DesktopDC desktopDC(modTranslucent::GetDC(desktopWindow), DesktopRelease{desktopWindow});
    const float screenWidth = forms::Screen.Width();
    const float screenHeight = forms::Screen.Height();
    const HDC imageDC = TargetForm.hdc();
    modTranslucent::BitBlt(imageDC, 0, 0, forms::runtime::pixelsX(screenWidth), forms::runtime::pixelsY(screenHeight),
                           desktopDC.get(), 0, 0, SRCCOPY);
    TargetForm.Picture(TargetForm.Image());
    TargetForm.Show();
    // Given back only now that the window shows over the copy.
    desktopDC.reset();

    TargetForm.DrawMode(forms::drawMode::MaskPen);
    TargetForm.ForeColor(*TintColor);
    TargetForm.Line(0, 0, screenWidth, screenHeight, std::nullopt, forms::filledBox);
}

void frmSaver::Form_Load() {
    QuitFlag = forms::False;
    WindowState(forms::windowState::Maximised);
    ::ShowCursor(FALSE);
    MakeTranslucent(forms::DefaultInstance<frmSaver>());
    Show();
    ResetMotion();
    // A frame always finishes its yields before the flag is looked at.
    do {
        AnimateStep();
    } while (QuitFlag != forms::True);
    ::ShowCursor(TRUE);
    forms::endProgram();
}

void frmSaver::Form_MouseDown(forms::Int16, forms::Int16, float, float) {
    QuitFlag = forms::True;
    LastX = 0;
    LastY = 0;
}

void frmSaver::Form_MouseMove(forms::Int16, forms::Int16, float x, float y) {
    // The factors are read at every report: they follow the display's setting.
    if (saver::followPointer(LastX, LastY, x, y, forms::Screen.TwipsPerPixelX(), forms::Screen.TwipsPerPixelY()))
        QuitFlag = forms::True;
}

void frmSaver::ResetMotion() {
    PicWidth = saver::pictureWidth;
    PicHeight = saver::pictureHeight;
    PosX = 0;
    PosY = 0;
    StepX = 45;
    StepY = 40;
}

void frmSaver::AnimateStep() {
    // The limits follow the screen as it is at this frame.
    const float screenHeight = forms::Screen.Height();
    const float screenWidth = forms::Screen.Width();
    saver::moveAndBounce({PosY, StepY, PicHeight, screenHeight}, {PosX, StepX, PicWidth, screenWidth});
    PaintPicture(imgPicture(PictureIndex).Picture(), PosX.toFloat(), PosY.toFloat(), saver::pictureWidth,
                 saver::pictureHeight);
    // The frame's only pacing: the picture's speed follows the machine's.
    for (forms::Int16 pass = 0; pass <= forms::Int16(500); pass = pass + forms::Int16(1)) forms::yieldToEventLoop();
}

void frmSaver::Timer1_Timer() { PictureIndex = saver::nextPictureIndex(PictureIndex); }
