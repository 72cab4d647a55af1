#pragma once

#include "canvas.h"

// The painters of the saver pictures, each for any portrait size.
namespace assetgen {

// Water and sky
Canvas paint_sunset_sea(int width, int height);
Canvas paint_northern_lights(int width, int height);
Canvas paint_underwater(int width, int height);
Canvas paint_tropical_beach(int width, int height);

// Land
Canvas paint_mountains_at_dawn(int width, int height);
Canvas paint_spring_meadow(int width, int height);
Canvas paint_desert_dunes(int width, int height);
Canvas paint_autumn_forest(int width, int height);
Canvas paint_lavender_field(int width, int height);
Canvas paint_winter_evening(int width, int height);

// Compositions
Canvas paint_circles_on_green(int width, int height);
Canvas paint_paper_layers(int width, int height);
Canvas paint_stained_glass(int width, int height);

}  // namespace assetgen
