#include "settings/frmConfig.h"

#include "assets/resource_ids.h"
#include "runtime/Application.h"
#include "settings/LaunchApp.h"
#include "settings/Tiling.h"
#include "settings/modInternetConnection.h"

#include <cstdint>
#include <iterator>
#include <memory>

namespace {

// The program's web page. Its home-page host is not ours to name, so the
// address uses a host reserved for examples.
constexpr wchar_t WebPageAddress[] = L"http://www.example.com/hi/Plumvex";

constexpr forms::Color labelColor = forms::Rgb(192, 0, 192);
constexpr forms::Color buttonFace = forms::Rgb(255, 192, 255);

// One label's design and tab index; a row's position in labelSlots is also its index in lblLabels.
struct LabelSlot {
    forms::LabelDesign design;
    std::int16_t tabIndex;
};

// The row count sets the size of lblLabels, so a row added here becomes another label without a
// change to the constructor.
const LabelSlot labelSlots[] = {
    {{.caption = L"Quessari ScreenSaver",
      .left = 1080,
      .top = 240,
      .width = 3375,
      .height = 255,
      .font = {.name = L"Arial", .size = 11.25f, .italic = true},
      .foreColor = labelColor,
      .transparent = true},
     1},
    {{.caption = L"23 Nov 1998",
      .left = 1080,
      .top = 600,
      .width = 3015,
      .height = 255,
      .font = {.name = L"Arial", .size = 9},
      .foreColor = labelColor,
      .transparent = true},
     2},
};

}  // namespace

frmConfig::frmConfig()
    : forms::Form({.caption = L"Obrix ScreenSaver",
                   .borderStyle = forms::BorderStyle::None,
                   .showInTaskbar = false,
                   .icon = IDI_PROGRAM,
                   .startUpPosition = forms::StartUpPosition::Manual,
                   .left = 2370,
                   .top = 3075,
                   .width = 5010,
                   .height = 1515}),
      lblLabels(static_cast<int>(std::size(labelSlots)),
                [this](int index) {
                    return std::make_unique<forms::Label>(*this, labelSlots[index].design, labelSlots[index].tabIndex);
                }),
      Command2(*this,
               {.caption = L"Web Site",
                .left = 2280,
                .top = 1080,
                .width = 1275,
                .height = 315,
                .graphical = true,
                .backColor = buttonFace},
               4, [this] { Command2_Click(); }),
      Command1(*this,
               {.caption = L"OK",
                .left = 3600,
                .top = 1080,
                .width = 1275,
                .height = 315,
                .graphical = true,
                .backColor = buttonFace},
               0, [this] { Command1_Click(); }),
      Picture1(*this, {.pictureResource = IDR_TILE, .left = 0, .top = 0, .width = 735, .height = 1095}, 3) {}

// Turns on theBitmap's AutoSize, so the picture, not the designed box, sets the tile size. If the
// picture measured 735 by 1095, a 5010 by 1515 form would get columns 0 to 7 and rows 0 to 2, 24
// draws per paint.
void frmConfig::TileBitmap(forms::Form& theForm, forms::PictureBox& theBitmap) {
    tiling::coverWithTiles(theForm, theBitmap);
}

void frmConfig::Command2_Click() {
    // Asked anew on every click.
    if (modInternetConnection::IsInternetConnected() == forms::True) {
        // A new launcher for each launch; the shell's answer is not looked at.
        const LaunchApp launcher;
        launcher.Launch(*this, WebPageAddress, std::nullopt, std::nullopt, std::nullopt, forms::Int32(SW_SHOWMAXIMIZED));
    } else {
        forms::messageBox(L"You must establish an Internet connection first", 0, L"Visiting Plumvex web page");
    }
}

void frmConfig::Form_Paint() {
    // The default instance is the dialog that Main shows: the one being painted.
    TileBitmap(forms::DefaultInstance<frmConfig>(), Picture1);
}

void frmConfig::Command1_Click() { forms::endProgram(); }
