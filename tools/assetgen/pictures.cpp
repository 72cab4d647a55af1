/*
 * Holds the fixed table that drives the picture show: size, coding and painter for each entry. The
 * table is built on the first call and lives until the program ends, so the returned reference
 * stays valid. An entry's position is also the number in its file name, so reordering renames the
 * files. Keep saver_picture_count equal to the number of rows, since a missing row would leave a
 * null painter.
 */
#include "pictures.h"

#include "painters.h"

namespace assetgen {

const std::array<SaverPicture, saver_picture_count>& saver_pictures() {
    // Neighbours in the show differ in palette and subject, so that every
    // change of picture is plain to see.
    static const std::array<SaverPicture, saver_picture_count> pictures{{
        {303, 450, JpegCoding::progressive, &paint_sunset_sea},
        {304, 450, JpegCoding::progressive, &paint_mountains_at_dawn},
        {300, 450, JpegCoding::progressive, &paint_spring_meadow},
        {340, 450, JpegCoding::progressive, &paint_northern_lights},
        {324, 450, JpegCoding::progressive, &paint_desert_dunes},
        {331, 450, JpegCoding::progressive, &paint_circles_on_green},
        {299, 450, JpegCoding::progressive, &paint_underwater},
        {311, 450, JpegCoding::progressive, &paint_autumn_forest},
        {307, 458, JpegCoding::baseline, &paint_lavender_field},
        {318, 450, JpegCoding::progressive, &paint_paper_layers},
        {315, 450, JpegCoding::progressive, &paint_tropical_beach},
        {322, 450, JpegCoding::progressive, &paint_stained_glass},
        {297, 450, JpegCoding::progressive, &paint_winter_evening},
    }};
    return pictures;
}

}  // namespace assetgen
