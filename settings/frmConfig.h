#pragma once
// The settings dialog of "/C": a small borderless window over a tiled
// picture, with a heading, the program's date, "Web Site" and "OK". It holds
// no settings; "OK" is its only way out and ends the program.

#include "runtime/Controls.h"

class frmConfig : public forms::Form {
public:
    frmConfig();

    // Covers theForm with copies of theBitmap's picture, at the picture's own
    // size, edge to edge from the top-left corner.
    void TileBitmap(forms::Form& theForm, forms::PictureBox& theBitmap);

private:
    void Command2_Click();
    void Form_Paint() override;
    void Command1_Click();

    // 0 the heading, 1 the date; drawn over the tiles.
    forms::ControlArray<forms::Label> lblLabels;
    forms::CommandButton Command2;  // "Web Site"
    forms::CommandButton Command1;  // "OK"
    // Never shown: only the holder of the tile.
    forms::PictureBox Picture1;
};
