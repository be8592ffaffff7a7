// A full repaint of a 1024 x 720 window: the background copied from a
// memory bitmap, then 300 colour-keyed sprites (half of them stretched),
// as the room and the game views paint. Run by hand:
//   build/bench/bench_repaint
#include <benchmark/benchmark.h>

#include "CDC.h"
#include "CWnd.h"
#include "WindowTesting.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 720;
constexpr int kSprites = 300;
constexpr COLORREF kKey = RGB(255, 0, 255);

class SpriteView : public CWnd {
public:
    SpriteView()
    {
        m_background.CreateCompatibleDC(nullptr);
        m_backgroundBitmap.CreateCompatibleBitmap(&m_background, kWidth, kHeight);
        m_background.SelectObject(&m_backgroundBitmap);
        for (int y = 0; y < kHeight; y += 16)
            m_background.FillSolidRect(0, y, kWidth, 16, RGB(0, 80 + (y / 16) % 2 * 20, 40));

        // A 48 x 64 card-sized sprite with a keyed border and corners.
        m_sprite.CreateCompatibleDC(nullptr);
        m_spriteBitmap.CreateCompatibleBitmap(&m_sprite, 48, 64);
        m_sprite.SelectObject(&m_spriteBitmap);
        m_sprite.FillSolidRect(0, 0, 48, 64, kKey);
        m_sprite.FillSolidRect(3, 3, 42, 58, RGB(250, 250, 240));
        m_sprite.FillSolidRect(8, 8, 10, 10, RGB(200, 0, 0));
    }

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CDC buffer;
        buffer.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight);
        buffer.SelectObject(&bitmap);
        buffer.BitBlt(0, 0, kWidth, kHeight, &m_background, 0, 0, SRCCOPY);
        for (int i = 0; i < kSprites; ++i) {
            int x = (i * 37) % (kWidth - 72);
            int y = (i * 53) % (kHeight - 96);
            if (i % 2)
                buffer.TransparentBlt(x, y, 48, 64, &m_sprite, 0, 0, 48, 64, kKey);
            else
                buffer.TransparentBlt(x, y, 72, 96, &m_sprite, 0, 0, 48, 64, kKey);
        }
        dc.BitBlt(0, 0, kWidth, kHeight, &buffer, 0, 0, SRCCOPY);
    }
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

private:
    CDC m_background;
    CBitmap m_backgroundBitmap;
    CDC m_sprite;
    CBitmap m_spriteBitmap;
};

void FullRepaintWithKeyedSprites(benchmark::State& state)
{
    WindowTesting::HeadlessApplication();
    SpriteView view;
    view.CreateEx(0, nullptr, u"bench", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, nullptr, 0);
    WindowTesting::ProcessPendingMessages();
    for (auto _ : state) {
        view.Invalidate(FALSE);
        view.UpdateWindow();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    view.DestroyWindow();
}

BENCHMARK(FullRepaintWithKeyedSprites)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
