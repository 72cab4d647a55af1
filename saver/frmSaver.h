#pragma once
// The saver's one window: maximised and borderless over a tinted copy of the
// desktop, with one of thirteen pictures bouncing across it until the mouse
// ends the program.

#include "runtime/Controls.h"

#include <optional>

class frmSaver : public forms::Form {
public:
    frmSaver();

private:
    static void MakeTranslucent(forms::Form& TargetForm, std::optional<forms::Color> TintColor = std::nullopt);
    void Form_Load() override;
    void Form_MouseDown(forms::Int16 Button, forms::Int16 Shift, float x, float y) override;
    void Form_MouseMove(forms::Int16 Button, forms::Int16 Shift, float x, float y) override;
    void ResetMotion();
    void AnimateStep();
    void Timer1_Timer();

    forms::Timer Timer1;
    forms::ControlArray<forms::Image> imgPicture;

    forms::Int16 PictureIndex;
    // Positions and the pointer reference are 32-bit: in 16 bits the
    // positions overflow on screens wider than 2,397 or taller than 2,490
    // pixels at 96 dpi, and the reference past pixel 2,184.
    forms::Int32 PosY;
    forms::Int32 PosX;
    forms::Int16 StepY;
    forms::Int16 StepX;
    forms::Int16 PicWidth;
    forms::Int16 PicHeight;
    forms::Int32 LastX;
    forms::Int32 LastY;
    forms::Int16 QuitFlag;
};
