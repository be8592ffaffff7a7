#include "DeviceContext.h"

#include <array>
#include <atomic>
#include <mutex>
#include <unordered_set>

#include "CDC.h"
#include "FontMapping.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

std::mutex g_contextsLock;
std::unordered_set<HDC__*> g_liveContexts;
// Counts the contexts destroyed, so a thread can remember the contexts it
// found live until the next one goes: every drawing call asks several times
// whether its contexts are live, and a paint asks about the same two or
// three contexts hundreds of times.
std::atomic<unsigned> g_destroyedContexts{0};

struct LiveMemo {
    HDC dc = nullptr;
    unsigned destroyed = 0;
};
constexpr std::size_t kLiveMemos = 4;
thread_local std::array<LiveMemo, kLiveMemos> t_liveMemos;
thread_local std::size_t t_nextLiveMemo = 0;

DcState DefaultState()
{
    DcState state;
    state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    state.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    state.penValue = *LiveGdiObjectAs<HPEN__>(state.pen, GdiKind::Pen);
    state.brushValue = *LiveGdiObjectAs<HBRUSH__>(state.brush, GdiKind::Brush);
    auto* font = LiveGdiObjectAs<HFONT__>(state.font, GdiKind::Font);
    state.fontLog = font->logFont;
    state.qtFont = font->QtFont();
    return state;
}

// Stock objects are never deleted or changed, so the state every new
// context starts with is worked out once, not looked up per context.
const DcState& DefaultStateOnce()
{
    // Kept to the end of the program, like the stock objects themselves.
    static const DcState* state = new DcState(DefaultState());
    return *state;
}

HDC Track(std::unique_ptr<HDC__> dc)
{
    std::lock_guard lock(g_contextsLock);
    g_liveContexts.insert(dc.get());
    return dc.release();
}

}

HDC__::HDC__() : state(DefaultStateOnce()) {}

HDC__::~HDC__() = default;

void HDC__::SettleParentPixels() const
{
    if (!window || !WindowLayer::AnyParentPixelsOwed())
        return;
    if (WindowState* owner = WindowLayer::StateOf(window))
        WindowLayer::SettleParentPixels(*owner);
}

void HDC__::ForgiveParentPixels(const QRegion& written) const
{
    if (!window || !WindowLayer::AnyParentPixelsOwed())
        return;
    if (WindowState* owner = WindowLayer::StateOf(window))
        WindowLayer::ForgiveParentPixels(*owner, written);
}

void HDC__::ForgiveParentPixels(const QRect& written) const
{
    if (!window || !WindowLayer::AnyParentPixelsOwed())
        return;
    if (WindowState* owner = WindowLayer::StateOf(window))
        WindowLayer::ForgiveParentPixels(*owner, written);
}

QRegion HDC__::EffectiveClip() const
{
    SettleParentPixels();
    return ClipRegion();
}

QRegion HDC__::ClipRegion() const
{
    const QSize size = surface ? surface->size() : QSize();
    ClipMemo& memo = m_clipMemo;
    if (memo.valid && memo.size == size && memo.hasBaseClip == hasBaseClip && memo.clipped == state.clipped
        && (!hasBaseClip || memo.baseClip == baseClip) && (!state.clipped || memo.clip == state.clip))
        return memo.effective;
    QRegion region(Bounds());
    if (hasBaseClip)
        region &= baseClip;
    if (state.clipped)
        region &= state.clip;
    memo.valid = true;
    memo.size = size;
    memo.hasBaseClip = hasBaseClip;
    memo.baseClip = hasBaseClip ? baseClip : QRegion();
    memo.clipped = state.clipped;
    memo.clip = state.clipped ? state.clip : QRegion();
    memo.effective = region;
    return region;
}

HDC MakeWindowDC(HWND window, std::shared_ptr<QImage> surface, const QRegion* paintRegion)
{
    auto dc = std::make_unique<HDC__>();
    dc->window = window;
    dc->surface = std::move(surface);
    if (paintRegion) {
        dc->paint = true;
        dc->hasBaseClip = true;
        dc->baseClip = *paintRegion;
    }
    return Track(std::move(dc));
}

HDC MakeMemoryDC()
{
    auto dc = std::make_unique<HDC__>();
    dc->memory = true;
    // A new memory context holds a 1 x 1 black bitmap until one is selected:
    // an implicitly shared copy of one such picture, which a context drawing
    // into its own detaches from on its first write.
    static const QImage* black = [] {
        auto* pixel = new QImage(1, 1, QImage::Format_RGB32);
        pixel->fill(0xFF000000u);
        return pixel;
    }();
    dc->surface = std::make_shared<QImage>(*black);
    return Track(std::move(dc));
}

bool IsLiveDC(HDC dc)
{
    if (!dc)
        return false;
    const unsigned destroyed = g_destroyedContexts.load(std::memory_order_acquire);
    for (const LiveMemo& memo : t_liveMemos)
        if (memo.dc == dc && memo.destroyed == destroyed)
            return true;
    {
        std::lock_guard lock(g_contextsLock);
        if (!g_liveContexts.count(dc))
            return false;
    }
    t_liveMemos[t_nextLiveMemo] = {dc, destroyed};
    t_nextLiveMemo = (t_nextLiveMemo + 1) % kLiveMemos;
    return true;
}

namespace {

void Deselect(DcState& state, HGDIOBJ object)
{
    if (state.pen == object)
        state.pen = nullptr;
    if (state.brush == object)
        state.brush = nullptr;
    if (state.font == object)
        state.font = nullptr;
    if (state.bitmap == object)
        state.bitmap = nullptr;
}

}

void DeselectFromEveryContext(HGDIOBJ object)
{
    std::lock_guard lock(g_contextsLock);
    for (HDC__* dc : g_liveContexts) {
        Deselect(dc->state, object);
        for (DcState& saved : dc->saved)
            Deselect(saved, object);
    }
}

void DestroyDC(HDC dc)
{
    {
        std::lock_guard lock(g_contextsLock);
        if (!g_liveContexts.erase(dc))
            return;
        g_destroyedContexts.fetch_add(1, std::memory_order_release);
    }
    // The wrapper made by FromHandle does not own the context.
    if (dc->wrapper)
        dc->wrapper->m_hDC = nullptr;
    delete dc;
}
