// A full repaint of a 1024 x 720 game table: the felt copied from a memory
// bitmap, 300 colour-keyed cards (half of them stretched), 40 chips blended
// with their own alpha and 20 shaded with a constant alpha, drawn into a
// fresh memory bitmap and copied to the window, as the game views paint.
//
// Two runs of the same scene at the same sizes: the project's path (a CWnd
// painting through CDC with TransparentBlt and AlphaBlend) and the floor,
// the same pictures drawn with QPainter on QImages in plain Qt code. The
// ratio of the two is printed at the end. Run by hand:
//   build/bench/bench_repaint
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <QImage>
#include <QPainter>

#include "CDC.h"
#include "CWnd.h"
#include "WindowTesting.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 720;
constexpr int kCards = 300;
constexpr int kChips = 40;
constexpr int kShades = 20;
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr int kCardWidth = 48, kCardHeight = 64;
constexpr int kBigCardWidth = 72, kBigCardHeight = 96;
constexpr int kChipSide = 32;
constexpr int kShadeWidth = 120, kShadeHeight = 40;

QPoint CardPlace(int i) { return {(i * 37) % (kWidth - kBigCardWidth), (i * 53) % (kHeight - kBigCardHeight)}; }
bool CardStretched(int i) { return i % 2 == 0; }
QPoint ChipPlace(int i) { return {(i * 97) % (kWidth - kChipSide), (i * 61) % (kHeight - kChipSide)}; }
QPoint ShadePlace(int i) { return {(i * 151) % (kWidth - kShadeWidth), (i * 89) % (kHeight - kShadeHeight)}; }
constexpr BYTE kShadeAlpha = 96;

// The felt: bands of two greens.
QRgb FeltPixel(int y) { return qRgb(0, 80 + (y / 16) % 2 * 20, 40); }

// A card with a keyed border and a red pip, as 0xAARRGGBB per pixel; key
// pixels come back as `keyPixel`.
QRgb CardPixel(int x, int y, QRgb keyPixel)
{
    if (x < 3 || y < 3 || x >= kCardWidth - 3 || y >= kCardHeight - 3)
        return keyPixel;
    if (x >= 8 && x < 18 && y >= 8 && y < 18)
        return qRgb(200, 0, 0);
    return qRgb(240, 250, 250);
}

// A round chip with a soft rim, premultiplied 0xAARRGGBB.
QRgb ChipPixel(int x, int y)
{
    const int dx = 2 * x + 1 - kChipSide, dy = 2 * y + 1 - kChipSide;
    const int distance = dx * dx + dy * dy, radius = kChipSide * kChipSide;
    if (distance >= radius)
        return 0;
    const int alpha = distance > radius * 3 / 4 ? 128 : 255;
    return qRgba(200 * alpha / 255, 30 * alpha / 255, 30 * alpha / 255, alpha);
}

QImage Filled(int width, int height, QImage::Format format, QRgb (*pixel)(int, int))
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, pixel(x, y));
    return image;
}

// A memory context holding a bitmap made from `pixels` (kept as stored:
// premultiplied when it has alpha).
void Load(CDC& dc, CBitmap& bitmap, const QImage& pixels)
{
    dc.CreateCompatibleDC(nullptr);
    bitmap.Attach(CreateBitmapFromImage(pixels));
    dc.SelectObject(&bitmap);
}

class TableView : public CWnd {
public:
    TableView()
    {
        QImage felt = Filled(kWidth, kHeight, QImage::Format_RGB32, [](int, int y) { return FeltPixel(y); });
        Load(m_felt, m_feltBitmap, felt);
        QImage card = Filled(kCardWidth, kCardHeight, QImage::Format_RGB32,
                             [](int x, int y) { return CardPixel(x, y, qRgb(255, 0, 255)); });
        Load(m_card, m_cardBitmap, card);
        Load(m_chip, m_chipBitmap, Filled(kChipSide, kChipSide, QImage::Format_ARGB32_Premultiplied, ChipPixel));
        QImage shade(kShadeWidth, kShadeHeight, QImage::Format_RGB32);
        shade.fill(qRgb(20, 20, 60));
        Load(m_shade, m_shadeBitmap, shade);
    }

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CDC buffer;
        buffer.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight);
        CBitmap* previous = buffer.SelectObject(&bitmap);
        buffer.BitBlt(0, 0, kWidth, kHeight, &m_felt, 0, 0, SRCCOPY);
        for (int i = 0; i < kCards; ++i) {
            QPoint at = CardPlace(i);
            if (CardStretched(i))
                buffer.TransparentBlt(at.x(), at.y(), kBigCardWidth, kBigCardHeight, &m_card, 0, 0, kCardWidth,
                                      kCardHeight, kKey);
            else
                buffer.TransparentBlt(at.x(), at.y(), kCardWidth, kCardHeight, &m_card, 0, 0, kCardWidth,
                                      kCardHeight, kKey);
        }
        const BLENDFUNCTION own{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        for (int i = 0; i < kChips; ++i) {
            QPoint at = ChipPlace(i);
            buffer.AlphaBlend(at.x(), at.y(), kChipSide, kChipSide, &m_chip, 0, 0, kChipSide, kChipSide, own);
        }
        const BLENDFUNCTION constant{AC_SRC_OVER, 0, kShadeAlpha, 0};
        for (int i = 0; i < kShades; ++i) {
            QPoint at = ShadePlace(i);
            buffer.AlphaBlend(at.x(), at.y(), kShadeWidth, kShadeHeight, &m_shade, 0, 0, kShadeWidth, kShadeHeight,
                              constant);
        }
        dc.BitBlt(0, 0, kWidth, kHeight, &buffer, 0, 0, SRCCOPY);
        buffer.SelectObject(previous);
    }
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

private:
    CDC m_felt, m_card, m_chip, m_shade;
    CBitmap m_feltBitmap, m_cardBitmap, m_chipBitmap, m_shadeBitmap;
};

void ProjectPath(benchmark::State& state)
{
    WindowTesting::HeadlessApplication();
    TableView view;
    view.CreateEx(0, nullptr, u"bench", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, nullptr, 0);
    WindowTesting::ProcessPendingMessages();
    for (auto _ : state) {
        view.Invalidate(FALSE);
        view.UpdateWindow();
    }
    state.SetItemsProcessed(state.iterations() * (kCards + kChips + kShades));
    view.DestroyWindow();
}

// The same scene with QPainter: the card's key pixels made transparent once
// (what a Qt program would load), a fresh buffer per frame, the buffer drawn
// onto the window's image.
void QtFloor(benchmark::State& state)
{
    const QImage felt = Filled(kWidth, kHeight, QImage::Format_RGB32, [](int, int y) { return FeltPixel(y); });
    const QImage card = Filled(kCardWidth, kCardHeight, QImage::Format_ARGB32_Premultiplied,
                               [](int x, int y) { return CardPixel(x, y, 0); });
    const QImage chip = Filled(kChipSide, kChipSide, QImage::Format_ARGB32_Premultiplied, ChipPixel);
    QImage shade(kShadeWidth, kShadeHeight, QImage::Format_RGB32);
    shade.fill(qRgb(20, 20, 60));
    QImage window(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QImage buffer(kWidth, kHeight, QImage::Format_RGB32);
        {
            QPainter painter(&buffer);
            painter.drawImage(0, 0, felt);
            for (int i = 0; i < kCards; ++i) {
                QPoint at = CardPlace(i);
                if (CardStretched(i))
                    painter.drawImage(QRect(at, QSize(kBigCardWidth, kBigCardHeight)), card);
                else
                    painter.drawImage(at, card);
            }
            for (int i = 0; i < kChips; ++i)
                painter.drawImage(ChipPlace(i), chip);
            painter.setOpacity(kShadeAlpha / 255.0);
            for (int i = 0; i < kShades; ++i)
                painter.drawImage(ShadePlace(i), shade);
        }
        QPainter painter(&window);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, buffer);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.SetItemsProcessed(state.iterations() * (kCards + kChips + kShades));
}

BENCHMARK(ProjectPath)->Name("FullRepaint/project CDC")->Unit(benchmark::kMillisecond);
BENCHMARK(QtFloor)->Name("FullRepaint/floor QPainter on QImage")->Unit(benchmark::kMillisecond);

// Prints the usual table and keeps each benchmark's time per frame for the
// ratio: the median when the run is repeated (--benchmark_repetitions=N).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[name] = run.GetAdjustedRealTime();
        }
    }
    double TimeOf(const std::string& name) const
    {
        auto median = medians.find(name);
        if (median != medians.end())
            return median->second;
        auto time = times.find(name);
        return time != times.end() ? time->second : 0;
    }

private:
    std::map<std::string, double> times;
    std::map<std::string, double> medians;
};

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double project = reporter.TimeOf("FullRepaint/project CDC");
    const double floor = reporter.TimeOf("FullRepaint/floor QPainter on QImage");
    if (project > 0 && floor > 0)
        std::printf("full repaint: project %.2f ms, floor %.2f ms, ratio %.2fx\n", project, floor, project / floor);
    benchmark::Shutdown();
    return 0;
}
