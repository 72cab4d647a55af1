#include "resource_ids.h"
#include "runtime/Application.h"
#include "runtime/Controls.h"
#include "tests/support/ErrorCode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <utility>

namespace {

// WIC needs COM on the test's thread, as the runtime's entry provides it.
const forms::ComApartment com;

constexpr int baselinePicture = 108;

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

// Where the device context has no pixel, GetPixel returns CLR_INVALID, 0xFFFFFFFF, which comes out
// here as white, (255, 255, 255), and not as an error.
Rgb pixelAt(HDC dc, int x, int y) {
    const COLORREF c = ::GetPixel(dc, x, y);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

using testing_support::errorCodeOf;

// A borderless form with a persistent image, counting its events.
class ProbeForm : public forms::Form {
public:
    // The size is in twips: at 15 twips per pixel, 4800 x 3600 is 320 x 240 pixels.
    ProbeForm()
        : forms::Form({.caption = L"Runtime Test", .borderStyle = forms::BorderStyle::None, .showInTaskbar = false,
                       .startUpPosition = forms::StartUpPosition::Manual, .width = 4800, .height = 3600}) {}
    int loads = 0;
    int ticks = 0;
    int clicks = 0;
    forms::Timer fastTimer{*this, {.interval = 1}, [this] { ++ticks; }};
    forms::PictureBox tileBox{*this, {.pictureResource = IDR_TILE, .width = 735, .height = 1095}, 3};
    // The buttons add different amounts, 1 and 100, so the one counter tells which was clicked:
    // 101 means one click on each.
    forms::CommandButton first{*this, {.caption = L"First", .left = 150, .top = 150}, 0, [this] { clicks += 1; }};
    forms::CommandButton second{*this, {.caption = L"Second", .left = 1500, .top = 150}, 4, [this] { clicks += 100; }};
    forms::ControlArray<forms::Image> images{2, [this](int) { return std::make_unique<forms::Image>(*this, IDR_TILE); }};

private:
    void Form_Load() override { ++loads; }
};

class FormsRuntime : public ::testing::Test {
protected:
    // Fills the persistent image with one colour in copy mode.
    void fill(forms::Color color, float x1 = 0, float y1 = 0, float x2 = 4785, float y2 = 3585) {
        form.DrawMode(forms::drawMode::CopyPen);
        form.Line(x1, y1, x2, y2, color, forms::filledBox);
    }
    ProbeForm form;
};

TEST_F(FormsRuntime, DecodesProgressiveAndBaselinePicturesInTheirOwnColours) {
    const forms::Picture tile = forms::Picture::fromResource(IDR_TILE);
    EXPECT_EQ(tile.widthPixels(), 53);
    EXPECT_EQ(tile.heightPixels(), 80);
    const forms::Picture baseline = forms::Picture::fromResource(baselinePicture);
    EXPECT_EQ(baseline.widthPixels(), 307);
    EXPECT_EQ(baseline.heightPixels(), 458);

    // The tile's average colour is warm (red above blue): a swapped channel
    // order would show here.
    const forms::UniqueMemoryDC dc(::CreateCompatibleDC(nullptr));
    // Declared after dc, so it ends first, while the device context still exists.
    const forms::ScopedSelect select(dc.get(), tile.bitmap());
    long red = 0, green = 0, blue = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 53; ++x) {
            const Rgb c = pixelAt(dc.get(), x, y);
            red += c.red, green += c.green, blue += c.blue;
        }
    // The sums cannot overflow a 32-bit long: 4240 pixels times 255 is 1,081,200.
    const long count = 53 * 80;
    EXPECT_NEAR(red / count, 226, 6);
    EXPECT_NEAR(green / count, 207, 6);
    EXPECT_NEAR(blue / count, 190, 6);
}

TEST_F(FormsRuntime, MissingPictureResourceIsAPictureFailure) {
    EXPECT_EQ(errorCodeOf([] { forms::Picture::fromResource(999); }), forms::errors::PictureFailed);
}

TEST_F(FormsRuntime, LoadRaisesLoadInsideTheCallOnce) {
    forms::Load(form);
    EXPECT_EQ(form.loads, 1);
    form.Show();  // already loaded: no second Load
    EXPECT_EQ(form.loads, 1);
}

// A window that the system destroyed is gone for its form: the form is no
// longer loaded, does not destroy the handle again and loads anew.
TEST_F(FormsRuntime, FormLetsGoOfAWindowDestroyedUnderIt) {
    forms::Load(form);
    const HWND first = form.hWnd();
    ASSERT_TRUE(::DestroyWindow(first));
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(errorCodeOf([this] { form.hWnd(); }), forms::errors::InvalidRequest);

    forms::Load(form);
    EXPECT_EQ(form.loads, 2);
    EXPECT_TRUE(::IsWindow(form.hWnd()));
}

TEST_F(FormsRuntime, ShowIsModelessOwnerlessAndBorderless) {
    form.Show();  // returns at once, or the test would hang here
    const HWND window = form.hWnd();
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(::GetWindow(window, GW_OWNER), nullptr);
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    form.Hide();
    EXPECT_FALSE(::IsWindowVisible(window));
}

TEST_F(FormsRuntime, PaintPictureFillsExactlyTheTwipsBoxWhateverTheDrawMode) {
    form.AutoRedraw(true);
    forms::Load(form);
    fill(forms::Rgb(0, 0, 0));
    // Mask pen with black would blacken anything it touched.
    form.DrawMode(forms::drawMode::MaskPen);
    form.ForeColor(forms::Rgb(0, 0, 0));
    const float twips = forms::Screen.TwipsPerPixelX();
    form.PaintPicture(forms::Picture::fromResource(IDR_TILE), 10 * twips, 20 * twips, 100 * twips, 50 * twips);

    const HDC dc = form.hdc();
    const Rgb black{0, 0, 0};
    for (auto [x, y] : {std::pair{10, 20}, {109, 20}, {10, 69}, {109, 69}, {60, 45}})
        EXPECT_NE(pixelAt(dc, x, y), black) << "inside at " << x << "," << y;
    for (auto [x, y] : {std::pair{9, 20}, {110, 20}, {10, 19}, {10, 70}, {109, 70}, {110, 69}})
        EXPECT_EQ(pixelAt(dc, x, y), black) << "outside at " << x << "," << y;
}

TEST_F(FormsRuntime, PaintPictureWithoutSizeUsesThePicturesOwnSize) {
    form.AutoRedraw(true);
    forms::Load(form);
    fill(forms::Rgb(0, 0, 0));
    form.PaintPicture(forms::Picture::fromResource(IDR_TILE), 0, 0);
    const HDC dc = form.hdc();
    // A picture of 53 x 80 pixels drawn at the origin ends at pixel (52, 79); the next column and
    // the next row must still be black.
    EXPECT_NE(pixelAt(dc, 52, 79), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixelAt(dc, 53, 79), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixelAt(dc, 52, 80), (Rgb{0, 0, 0}));
}

TEST_F(FormsRuntime, PaintPictureBoxBeyond32BitsIsAnOverflow) {
    form.AutoRedraw(true);
    forms::Load(form);
    const forms::Picture tile = forms::Picture::fromResource(IDR_TILE);
    const float twips = forms::Screen.TwipsPerPixelX();
    const float beyond = 1e12f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float x, y, width, height;
    } outside[] = {
        // An ordinary box of 1,500 x 750 twips, its corner far to any side...
        {beyond, 0, 1500, 750}, {-beyond, 0, 1500, 750}, {0, beyond, 1500, 750}, {0, -beyond, 1500, 750},
        // ...or of a size that takes its far corner there...
        {0, 0, beyond, 750}, {0, 0, -beyond, 750}, {0, 0, 1500, beyond}, {0, 0, 1500, -beyond},
        // ...or with no finite number at all.
        {nan, 0, 1500, 750}, {0, nan, 1500, 750}, {0, 0, nan, 750}, {0, 0, 1500, nan},
        {infinity, 0, 1500, 750}, {0, 0, 1500, -infinity},
    };
    for (const auto& box : outside)
        EXPECT_EQ(errorCodeOf([&] { form.PaintPicture(tile, box.x, box.y, box.width, box.height); }),
                  forms::errors::Overflow)
            << "box " << box.x << ", " << box.y << ", " << box.width << ", " << box.height;

    // Two thousand million twips still fit in 32 bits, in twips and in pixels.
    const float farInside = 2e9f;
    for (auto [x, y] : {std::pair{farInside, farInside}, {-farInside, -farInside}, {farInside, -farInside}})
        EXPECT_EQ(errorCodeOf([&] { form.PaintPicture(tile, x, y, 1500, 750); }), 0) << "box at " << x << ", " << y;
    // A box reaching far past the screen, yet inside 32 bits, draws over the
    // whole form from its corner on.
    fill(forms::Rgb(0, 0, 0));
    EXPECT_EQ(errorCodeOf([&] { form.PaintPicture(tile, 10 * twips, 20 * twips, 1e8f, 1e8f); }), 0);
    const HDC dc = form.hdc();
    const Rgb black{0, 0, 0};
    for (auto [x, y] : {std::pair{10, 20}, {319, 20}, {10, 239}, {319, 239}})
        EXPECT_NE(pixelAt(dc, x, y), black) << "inside at " << x << "," << y;
    for (auto [x, y] : {std::pair{9, 20}, {10, 19}})
        EXPECT_EQ(pixelAt(dc, x, y), black) << "outside at " << x << "," << y;
}

TEST_F(FormsRuntime, MaskPenBoxAndsEveryPixelWithTheForeColour) {
    form.AutoRedraw(true);
    forms::Load(form);
    const struct {
        Rgb before;
        Rgb tinted;
    } cases[] = {
        {{255, 255, 255}, {170, 210, 250}}, {{0, 0, 0}, {0, 0, 0}},         {{128, 128, 128}, {128, 128, 128}},
        {{192, 192, 192}, {128, 192, 192}}, {{100, 150, 200}, {32, 146, 200}},
    };
    const float twips = forms::Screen.TwipsPerPixelX();
    for (int i = 0; i < 5; ++i) {
        const Rgb c = cases[i].before;
        fill(forms::Rgb(c.red, c.green, c.blue), i * 10 * twips, 0, (i * 10 + 9) * twips, 9 * twips);
    }
    form.DrawMode(forms::drawMode::MaskPen);
    form.ForeColor(forms::Rgb(170, 210, 250));
    for (int pass = 1; pass <= 2; ++pass) {  // a second box changes nothing
        form.Line(0, 0, 49 * twips, 9 * twips, std::nullopt, forms::filledBox);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(pixelAt(form.hdc(), i * 10 + 5, 5), cases[i].tinted) << "pass " << pass << " case " << i;
    }
}

TEST_F(FormsRuntime, MaskPenWithWhiteKeepsAndWithBlackClears) {
    form.AutoRedraw(true);
    forms::Load(form);
    fill(forms::Rgb(100, 150, 200));
    form.DrawMode(forms::drawMode::MaskPen);
    form.Line(0, 0, 150, 150, forms::Rgb(255, 255, 255), forms::filledBox);
    EXPECT_EQ(pixelAt(form.hdc(), 5, 5), (Rgb{100, 150, 200}));
    form.Line(0, 0, 150, 150, forms::Rgb(0, 0, 0), forms::filledBox);
    EXPECT_EQ(pixelAt(form.hdc(), 5, 5), (Rgb{0, 0, 0}));
}

TEST_F(FormsRuntime, ImageIsACopyOfThePersistentImage) {
    form.AutoRedraw(true);
    forms::Load(form);
    fill(forms::Rgb(10, 20, 30));
    const forms::Picture image = form.Image();
    // Were the picture to share the form's bitmap, this fill would turn the sample below black.
    fill(forms::Rgb(0, 0, 0));
    const forms::UniqueMemoryDC dc(::CreateCompatibleDC(nullptr));
    const forms::ScopedSelect select(dc.get(), image.bitmap());
    EXPECT_EQ(pixelAt(dc.get(), 5, 5), (Rgb{10, 20, 30}));
    EXPECT_GE(image.widthPixels(), ::GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(FormsRuntime, TimerEventsRunOnlyWhileTheProgramYields) {
    forms::Load(form);
    ::Sleep(100);  // the interval passes many times over without a yield
    EXPECT_EQ(form.ticks, 0);
    forms::yieldToEventLoop();
    EXPECT_GE(form.ticks, 1);
}

TEST_F(FormsRuntime, AutoSizedPictureBoxMeasuresItsPicture) {
    forms::Load(form);
    // 735 twips is 49 pixels at 15 twips per pixel, narrower than the 53-pixel picture, so
    // AutoSize has a visible change to make.
    EXPECT_EQ(form.tileBox.Width(), 735);  // as designed until AutoSize
    form.tileBox.AutoSize(true);
    EXPECT_EQ(form.tileBox.Width(), 53 * forms::Screen.TwipsPerPixelX());
    EXPECT_EQ(form.tileBox.Height(), 80 * forms::Screen.TwipsPerPixelY());
}

TEST_F(FormsRuntime, ControlArrayIndexOutsideIsOutOfRange) {
    forms::Load(form);
    EXPECT_EQ(form.images(1).Picture().widthPixels(), 53);
    EXPECT_EQ(errorCodeOf([this] { form.images(2); }), forms::errors::IndexOutOfRange);
    EXPECT_EQ(errorCodeOf([this] { form.images(-1); }), forms::errors::IndexOutOfRange);
}

TEST_F(FormsRuntime, TabMovesFocusInTabOrderAndEnterClicksTheFocusedButton) {
    form.Show();
    EXPECT_EQ(::GetFocus(), form.first.hWnd());
    const auto press = [](UINT key) {
        ::PostMessageW(::GetFocus(), WM_KEYDOWN, key, 0);
        forms::yieldToEventLoop();
    };
    press(VK_TAB);
    EXPECT_EQ(::GetFocus(), form.second.hWnd());
    press(VK_RETURN);
    EXPECT_EQ(form.clicks, 100);
    press(VK_ESCAPE);  // no cancel button
    EXPECT_EQ(form.clicks, 100);
    press(VK_TAB);
    EXPECT_EQ(::GetFocus(), form.first.hWnd());
    press(VK_RETURN);
    EXPECT_EQ(form.clicks, 101);
}

}  // namespace
