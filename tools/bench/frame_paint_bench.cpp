// Times one frame's paint of the saver without its yields: PaintPicture on
// the forms runtime (AutoRedraw on, DrawMode 9 left set, as the saver leaves
// them) beside the same HALFTONE StretchBlt on plain Win32 into a surface of
// the screen's size, interleaved frame by frame so that both see the same
// machine; then one yield to the event loop with an empty queue. Each round's
// median is one sample; the report gives the median and range of the rounds.

#include "Statistics.h"
#include "assets/resource_ids.h"
#include "runtime/Application.h"
#include "runtime/Form.h"
#include "saver/SaverRules.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 7;
constexpr int framesPerRound = 60;
constexpr int warmUpFrames = 10;
constexpr int yieldsPerRound = 1000;
constexpr int yieldsPerFrame = 501;  // the saver's yields per frame
constexpr int samplesAcrossBox = 5;  // pixels compared per row and column of the last box

int exitStatus = 0;

double counterFrequency() {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart);
}

template <typename Work>
double microsecondsOf(Work&& work) {
    static const double ticksPerSecond = counterFrequency();
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    ::QueryPerformanceCounter(&start);
    work();
    ::QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 / ticksPerSecond;
}

// The picture's place, moved and bounced as the saver moves it.
class Motion {
public:
    void advance() {
        saver::moveAndBounce({positionY_, stepY_, saver::pictureHeight, forms::Screen.Height()},
                             {positionX_, stepX_, saver::pictureWidth, forms::Screen.Width()});
    }
    float x() const { return positionX_.toFloat(); }
    float y() const { return positionY_.toFloat(); }

private:
    forms::Int32 positionX_ = 0;
    forms::Int32 positionY_ = 0;
    forms::Int16 stepX_ = 45;
    forms::Int16 stepY_ = 40;
};

// One line of the table, every figure multiplied by scale.
void report(const char* what, const bench::Summary& summary, double scale = 1) {
    std::printf("%-36s %10.2f %10.2f %10.2f\n", what, summary.median * scale, summary.minimum * scale,
                summary.maximum * scale);
}

void measure() {
    forms::Form form({.caption = L"Frame Paint Bench",
                      .borderStyle = forms::BorderStyle::None,
                      .showInTaskbar = false});
    form.WindowState(forms::windowState::Maximised);
    form.AutoRedraw(true);
    form.Show();
    form.DrawMode(forms::drawMode::MaskPen);
    const forms::Picture picture = forms::Picture::fromResource(IDR_SAVER_PICTURE_0);
    // The same pixels in a bitmap of its own: a bitmap is selected into one
    // DC at a time, and the runtime selects its picture at every paint.
    const forms::Picture rawPicture = forms::Picture::fromResource(IDR_SAVER_PICTURE_0);

    const int screenWidth = forms::runtime::pixelsX(forms::Screen.Width());
    const int screenHeight = forms::runtime::pixelsY(forms::Screen.Height());
    const forms::MemoryBitmap target(screenWidth, screenHeight);
    const forms::UniqueMemoryDC source(::CreateCompatibleDC(target.dc()));
    if (!target || !source) {
        std::printf("frame_paint_bench: cannot make the drawing surfaces\n");
        exitStatus = 1;
        return;
    }
    const forms::ScopedSelect selectPicture(source.get(), rawPicture.bitmap());
    ::SetStretchBltMode(target.dc(), HALFTONE);
    ::SetBrushOrgEx(target.dc(), 0, 0, nullptr);  // HALFTONE needs it reset

    Motion motion;
    RECT lastBox{};
    const auto paintBoth = [&](std::vector<double>* runtimeTimes, std::vector<double>* rawTimes) {
        motion.advance();
        const float x = motion.x();
        const float y = motion.y();
        const int left = forms::runtime::pixelsX(x);
        const int top = forms::runtime::pixelsY(y);
        const int width = forms::runtime::pixelsX(x + saver::pictureWidth) - left;
        const int height = forms::runtime::pixelsY(y + saver::pictureHeight) - top;
        const double runtimeTime = microsecondsOf(
            [&] { form.PaintPicture(picture, x, y, saver::pictureWidth, saver::pictureHeight); });
        const double rawTime = microsecondsOf([&] {
            ::StretchBlt(target.dc(), left, top, width, height, source.get(), 0, 0, rawPicture.widthPixels(),
                         rawPicture.heightPixels(), SRCCOPY);
        });
        if (runtimeTimes) runtimeTimes->push_back(runtimeTime);
        if (rawTimes) rawTimes->push_back(rawTime);
        lastBox = {left, top, left + width, top + height};
    };

    for (int frame = 0; frame < warmUpFrames; ++frame) paintBoth(nullptr, nullptr);
    std::vector<double> runtimeMedians;
    std::vector<double> rawMedians;
    std::vector<double> ratios;
    std::vector<double> yieldMedians;
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> runtimeTimes;
        std::vector<double> rawTimes;
        for (int frame = 0; frame < framesPerRound; ++frame) paintBoth(&runtimeTimes, &rawTimes);
        runtimeMedians.push_back(bench::summarise(runtimeTimes).median);
        rawMedians.push_back(bench::summarise(rawTimes).median);
        ratios.push_back(runtimeMedians.back() / rawMedians.back());

        // The frames' invalidations are handled first, so the timed yields
        // find the queue empty.
        forms::yieldToEventLoop();
        std::vector<double> yieldTimes;
        for (int yield = 0; yield < yieldsPerRound; ++yield)
            yieldTimes.push_back(microsecondsOf(forms::yieldToEventLoop));
        yieldMedians.push_back(bench::summarise(yieldTimes).median);
    }

    std::printf("frame_paint_bench: %d rounds of %d frames and %d yields; screen %d x %d; picture %d x %d\n"
                "wall time under Wine (QueryPerformanceCounter), microseconds; each round's median is a sample\n\n",
                rounds, framesPerRound, yieldsPerRound, screenWidth, screenHeight, picture.widthPixels(),
                picture.heightPixels());
    // Both paths must have drawn the same picture into the last box, or the
    // figures compare different work.
    for (int row = 0; row < samplesAcrossBox; ++row) {
        for (int column = 0; column < samplesAcrossBox; ++column) {
            const int x = lastBox.left + (lastBox.right - lastBox.left - 1) * column / (samplesAcrossBox - 1);
            const int y = lastBox.top + (lastBox.bottom - lastBox.top - 1) * row / (samplesAcrossBox - 1);
            if (::GetPixel(form.hdc(), x, y) != ::GetPixel(target.dc(), x, y)) {
                std::printf("frame_paint_bench: the two paths drew different pixels at (%d, %d)\n", x, y);
                exitStatus = 1;
                return;
            }
        }
    }

    const bench::Summary yield = bench::summarise(yieldMedians);
    std::printf("%-36s %10s %10s %10s\n", "", "median", "min", "max");
    report("frame paint, forms PaintPicture", bench::summarise(runtimeMedians));
    report("frame paint, raw StretchBlt", bench::summarise(rawMedians));
    report("ratio runtime / raw", bench::summarise(ratios));
    report("one yield, empty queue", yield);
    report("501 yields of a frame, milliseconds", yield, yieldsPerFrame / 1000.0);
    std::fflush(stdout);
}

}  // namespace

int main() {
    forms::runtime::run(&measure);
    return exitStatus;
}
