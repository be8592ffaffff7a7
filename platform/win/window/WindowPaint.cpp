// The paint path. Each window paints into its own 32-bit surface, the size
// of its client area; its widget shows that surface and Qt composes the
// children's widgets above it. Invalidated areas collect in the window's
// update region and are painted by one WM_PAINT when the queue is otherwise
// idle (or at once by UpdateWindow). A child's paint context starts with
// its parent's pixels under it, so a child that draws only part of itself
// shows its parent through the rest. Those pixels are copied in when the
// paint first reads or draws, not where a plain copy overwrites them first,
// so a child that lays a whole picture of itself copies its parent not at all.

#include <sys/mman.h>
#include <unistd.h>

#include <optional>

#include <QPainter>

#include "CDC.h"
#include "CWnd.h"
#include "DeviceContext.h"
#include "MessagePump.h"
#include "PixelRows.h"
#include "SystemColours.h"
#include "WindowLayer.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

QRect ClientRect(const WindowState& state)
{
    return QRect(QPoint(0, 0), state.rect.size());
}

bool NeedsPaint(const WindowState& state)
{
    return !state.updateRegion.isEmpty() && !state.destroying && WindowLayer::IsVisibleChain(state.handle);
}

template <class Visit>
void VisitTree(HWND window, Visit& visit)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (!state)
        return;
    visit(*state);
    std::vector<HWND> children = state->children;
    // Lower children first, so a child above copies and paints after them.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        VisitTree(*it, visit);
}

}

namespace {

// How many windows are owed parent pixels.
int g_owingWindows = 0;

// A large surface's pixels lie in pages mapped for it alone: a page
// nothing has written takes no memory, so the rows of the client area the
// window does not keep cost nothing (and ReleaseUnkeptRows hands back
// those written before the window stopped keeping them). A small one is a
// plain image, whose pages it shares.
constexpr size_t kMappedSurfaceBytes = 64 * 1024;

struct SurfacePages {
    void* start;
    size_t bytes;
};

// The new surface of `state`, client-sized, or null.
std::shared_ptr<QImage> NewSurface(WindowState& state)
{
    const QSize size = state.rect.size();
    state.surfacePages = nullptr;
    if (size.isEmpty() || size.width() > 32767 || size.height() > 32767)
        return nullptr;
    const size_t bytesPerLine = size_t(size.width()) * 4;
    const size_t bytes = bytesPerLine * size_t(size.height());
    if (bytes < kMappedSurfaceBytes) {
        auto surface = std::make_shared<QImage>(size, QImage::Format_RGB32);
        return surface->isNull() ? nullptr : surface;
    }
    void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        return nullptr;
    auto* pages = new SurfacePages{start, bytes};
    auto surface = std::make_shared<QImage>(
        static_cast<uchar*>(start), size.width(), size.height(), qsizetype(bytesPerLine), QImage::Format_RGB32,
        [](void* info) {
            auto* mapped = static_cast<SurfacePages*>(info);
            munmap(mapped->start, mapped->bytes);
            delete mapped;
        },
        pages);
    if (surface->isNull())
        return nullptr;
    state.surfacePages = start;
    return surface;
}

// The part of the client area the window's pixels can show: all of it but
// where a visible child covered whole for good lies, unless another visible
// child lies there too (a child's paint starts from its parent's pixels).
QRegion KeptRegion(const WindowState& state)
{
    QRegion covered;
    QRegion needed;
    for (HWND child : state.children) {
        const WindowState* below = WindowLayer::StateOf(child);
        if (!below || !below->IsVisibleFlag() || below->destroying)
            continue;
        (below->coveredWhole && !below->shaped ? covered : needed) += below->rect;
    }
    const QRegion client(ClientRect(state));
    return covered.isEmpty() ? client : client - (covered - needed);
}

// Hands back the memory of the surface's whole rows that lie in the unkept
// area: they read as black from then on, and nothing shows or reads them.
void ReleaseUnkeptRows(WindowState& state)
{
    QImage& surface = *state.surface;
    // Only pixels of the window's own mapping, which no other image shares.
    if (!state.surfacePages || surface.constBits() != state.surfacePages || !surface.isDetached())
        return;
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(surface.constBits());
    if (page == 0)
        return;
    const auto bytesPerLine = uintptr_t(surface.bytesPerLine());
    for (const QRect& rect : state.unkept) {
        if (rect.left() > 0 || rect.right() < surface.width() - 1)
            continue;
        const uintptr_t from = (start + uintptr_t(rect.top()) * bytesPerLine + page - 1) / page * page;
        const uintptr_t to = (start + uintptr_t(rect.bottom() + 1) * bytesPerLine) / page * page;
        if (to > from)
            madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    }
}

// What a context from GetDC may draw on: the shape, less the unkept area.
std::optional<QRegion> KeptClip(const WindowState& state)
{
    if (state.unkept.isEmpty())
        return state.shaped ? std::optional<QRegion>(state.shape) : std::nullopt;
    return (state.shaped ? state.shape : QRegion(ClientRect(state))) - state.unkept;
}

// The button face over `region` of the surface.
void FillWithButtonFace(QImage& surface, const QRegion& region)
{
    QPainter painter(&surface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : region)
        painter.fillRect(rect, QColor::fromRgb(PixelOf(GetSysColor(COLOR_BTNFACE))));
}

// Gives the freshly made surface the button face and, for a child, the
// parent's pixels under it, where the window keeps its pixels.
void StartSurface(WindowState& state)
{
    state.unkept = QRegion(ClientRect(state)) - KeptRegion(state);
    if (state.unkept.isEmpty())
        state.surface->fill(PixelOf(GetSysColor(COLOR_BTNFACE)));
    else
        FillWithButtonFace(*state.surface, QRegion(ClientRect(state)) - state.unkept);
    if (state.IsChild())
        WindowLayer::CopyParentPixels(state, QRegion(ClientRect(state)) - state.unkept);
}

// Whether `rects` already form a region's bands: sorted top to bottom,
// each band's rectangles of one height, left to right and apart, the bands
// apart. Touching rectangles of a band are joined on the way; whatever it
// answers, the rectangles still cover what they covered.
bool FormBands(std::vector<QRect>& rects)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const QRect& rect = rects[i];
        if (rect.isEmpty())
            return false;
        if (kept > 0) {
            QRect& last = rects[kept - 1];
            const bool sameBand = rect.top() == last.top() && rect.bottom() == last.bottom();
            if (sameBand && rect.left() == last.right() + 1) {
                last.setRight(rect.right());
                continue;
            }
            if (sameBand ? rect.left() <= last.right() : rect.top() <= last.bottom())
                return false;
        }
        rects[kept++] = rect;
    }
    rects.resize(kept);
    return true;
}

// Takes the rectangles given up out of the owed region.
void TakeOutForgiven(WindowState& state)
{
    std::vector<QRect>& forgiven = state.parentPixelsForgiven;
    if (forgiven.empty())
        return;
    if (FormBands(forgiven)) {
        QRegion region;
        region.setRects(forgiven.data(), int(forgiven.size()));
        state.parentPixelsOwed -= region;
    } else {
        for (const QRect& rect : forgiven)
            state.parentPixelsOwed -= QRegion(rect);
    }
    forgiven.clear();
    if (state.parentPixelsOwed.isEmpty())
        --g_owingWindows;
}

}

void WindowLayer::OweParentPixels(WindowState& state, const QRegion& region)
{
    if (region.isEmpty())
        return;
    TakeOutForgiven(state);
    if (state.parentPixelsOwed.isEmpty())
        ++g_owingWindows;
    state.parentPixelsOwed += region;
}

void WindowLayer::SettleParentPixels(WindowState& state)
{
    TakeOutForgiven(state);
    if (state.parentPixelsOwed.isEmpty())
        return;
    QRegion region;
    std::swap(region, state.parentPixelsOwed);
    --g_owingWindows;
    CopyParentPixels(state, region);
}

void WindowLayer::ForgiveParentPixels(WindowState& state, const QRegion& written)
{
    if (state.parentPixelsOwed.isEmpty())
        return;
    TakeOutForgiven(state);
    if (state.parentPixelsOwed.isEmpty())
        return;
    state.parentPixelsOwed -= written;
    if (state.parentPixelsOwed.isEmpty())
        --g_owingWindows;
}

void WindowLayer::ForgiveParentPixels(WindowState& state, const QRect& written)
{
    if (state.parentPixelsOwed.isEmpty() || written.isEmpty())
        return;
    state.parentPixelsForgiven.push_back(written);
}

bool WindowLayer::AnyParentPixelsOwed()
{
    return g_owingWindows != 0;
}

void WindowLayer::ResizeSurface(WindowState& state)
{
    SettleParentPixels(state);
    QSize size = state.rect.size();
    state.surfaceOwed = false;
    if (size.isEmpty()) {
        state.surface.reset();
        state.unkept = QRegion();
        return;
    }
    // A window nobody can see gets its pixels when they are first painted
    // or read (EnsureSurface), so the hidden windows that are made, sized
    // and laid out again and again on the way to being shown allocate and
    // fill nothing until then.
    if (!IsVisibleChain(state.handle) || state.coveredWhole) {
        // What it painted before is not kept: it paints whole when seen.
        if (state.surface)
            Invalidate(state.handle, QRegion(ClientRect(state)), true);
        state.surface.reset();
        state.unkept = QRegion();
        state.surfaceOwed = true;
        return;
    }
    std::shared_ptr<QImage> surface = NewSurface(state);
    if (!surface) {
        state.surface.reset();
        state.unkept = QRegion();
        return;
    }
    std::shared_ptr<QImage> old = state.surface;
    const QRegion oldUnkept = state.unkept;
    state.surface = surface;
    StartSurface(state);
    if (old) {
        // What was painted stays where it was until the window paints again.
        QPainter painter(surface.get());
        if (!state.unkept.isEmpty() || !oldUnkept.isEmpty())
            painter.setClipRegion(QRegion(ClientRect(state)) - state.unkept - oldUnkept);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), *old);
    }
}

void WindowLayer::EnsureSurface(WindowState& state)
{
    // Whatever reads or draws the surface next sees the parent under it.
    SettleParentPixels(state);
    if (!state.surfaceOwed || state.coveredWhole) {
        // A covered child that went or moved away shows what lies under it.
        if (state.surface && !state.unkept.isEmpty())
            SettleKeptArea(state);
        return;
    }
    state.surfaceOwed = false;
    QSize size = state.rect.size();
    if (size.isEmpty())
        return;
    std::shared_ptr<QImage> surface = NewSurface(state);
    if (!surface)
        return;
    state.surface = surface;
    StartSurface(state);
}

void WindowLayer::SettleKeptArea(WindowState& state)
{
    if (!state.surface)
        return;
    const QRegion kept = KeptRegion(state);
    const QRegion shown = state.unkept & kept;
    const QRegion covered = QRegion(ClientRect(state)) - kept - state.unkept;
    if (!covered.isEmpty()) {
        state.unkept += covered;
        ReleaseUnkeptRows(state);
    }
    if (shown.isEmpty())
        return;
    state.unkept -= shown;
    FillWithButtonFace(*state.surface, shown);
    if (state.IsChild())
        CopyParentPixels(state, shown);
    Invalidate(state.handle, shown, true);
    state.shownUnpainted += shown;
}

void WindowLayer::CoverWhole(HWND window)
{
    WindowState* state = StateOf(window);
    if (!state)
        return;
    state->coveredWhole = true;
    state->surface.reset();
    state->unkept = QRegion();
    state->surfaceOwed = true;
    // Nor does its parent keep the pixels under it.
    if (WindowState* parent = StateOf(state->parent))
        SettleKeptArea(*parent);
}

void WindowLayer::CopyParentPixels(WindowState& state, const QRegion& region)
{
    WindowState* parent = StateOf(state.parent);
    if (parent)
        EnsureSurface(*parent);
    if (!parent || !parent->surface || !state.surface)
        return;
    const QImage& from = *parent->surface;
    QImage& to = *state.surface;
    QPoint offset = state.rect.topLeft();
    QRegion area = region & ClientRect(state) & QRegion(from.rect().translated(-offset));
    for (const QRect& rect : area) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto* source = reinterpret_cast<const QRgb*>(from.constScanLine(y + offset.y())) + rect.left() + offset.x();
            auto* target = reinterpret_cast<QRgb*>(to.scanLine(y)) + rect.left();
            CopyPixelRow(target, source, rect.width(), 0);
        }
    }
}

void WindowLayer::SurfaceChanged(WindowState& state, const QRegion& region)
{
    if (state.widget)
        state.widget->update(region);
}

void WindowLayer::Invalidate(HWND window, const QRegion& region, bool erase)
{
    WindowState* state = StateOf(window);
    if (!state || state->destroying)
        return;
    QRegion area = region & ClientRect(*state);
    if (area.isEmpty())
        return;
    state->updateRegion += area;
    if (erase)
        state->erasePending = true;
    if (MessagePump* pump = MessagePump::Instance())
        pump->SchedulePaint();
    // Without WS_CLIPCHILDREN the parent's update reaches the children
    // above that area too, as on the platform.
    if (!(state->style & WS_CLIPCHILDREN)) {
        for (HWND child : state->children) {
            WindowState* childState = StateOf(child);
            if (childState && childState->IsVisibleFlag())
                Invalidate(child, area.translated(-childState->rect.topLeft()), erase);
        }
    }
}

void WindowLayer::PaintNow(HWND window)
{
    WindowState* state = StateOf(window);
    if (!state || !NeedsPaint(*state))
        return;
    Send(window, WM_PAINT, 0, 0);
    // A handler that did not validate would be asked again and again;
    // the layer validates for it.
    if (WindowState* after = StateOf(window)) {
        after->updateRegion = QRegion();
        after->erasePending = false;
    }
}

void WindowLayer::PaintPendingWindows()
{
    std::vector<HWND> topLevels = TopLevels();
    auto paint = [](WindowState& state) {
        if (NeedsPaint(state))
            PaintNow(state.handle);
    };
    for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it)
        VisitTree(*it, paint);
}

bool WindowLayer::HasPendingPaint()
{
    bool pending = false;
    auto check = [&](WindowState& state) { pending = pending || NeedsPaint(state); };
    for (HWND window : TopLevels())
        VisitTree(window, check);
    return pending;
}

QImage WindowLayer::ComposeImage(HWND window)
{
    WindowState* state = StateOf(window);
    if (state)
        EnsureSurface(*state);
    if (!state || (!state->surface && (!state->coveredWhole || state->rect.isEmpty())))
        return QImage();
    QImage image;
    if (state->surface) {
        image = state->surface->copy();
    } else {
        // Its control and children, drawn over it below, cover it whole.
        image = QImage(state->rect.size(), QImage::Format_RGB32);
        image.fill(PixelOf(GetSysColor(COLOR_BTNFACE)));
    }
    QPainter painter(&image);
    if (state->control && state->widget && state->control->isVisibleTo(state->widget)) {
        // A real control draws itself over the window's pixels.
        painter.setClipping(state->shaped);
        if (state->shaped)
            painter.setClipRegion(state->shape);
        state->control->render(&painter, state->control->pos(), QRegion(),
                               QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (auto it = state->children.rbegin(); it != state->children.rend(); ++it) {
        WindowState* child = StateOf(*it);
        if (!child || !child->IsVisibleFlag())
            continue;
        QImage childImage = ComposeImage(*it);
        if (childImage.isNull())
            continue;
        // Outside its shape a child shows what lies under it.
        painter.setClipping(child->shaped);
        if (child->shaped)
            painter.setClipRegion(child->shape.translated(child->rect.topLeft()));
        painter.drawImage(child->rect.topLeft(), childImage);
    }
    return image;
}

QImage WindowLayer::ComposeScreen(const QRect& area)
{
    QImage screen(area.size(), QImage::Format_RGB32);
    if (screen.isNull())
        return screen;
    screen.fill(0xFF000000u);
    std::vector<HWND> order = TopLevels();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        WindowState* state = StateOf(*it);
        if (!state || !state->IsVisibleFlag() || state->opacity == 0)
            continue;
        QImage image = ComposeImage(*it);
        if (image.isNull())
            continue;
        QRegion visible = QRegion(state->rect) & QRegion(area);
        if (state->shaped)
            visible &= state->shape.translated(state->rect.topLeft());
        // Each channel becomes (window * alpha + beneath * (255 - alpha)) / 255,
        // rounded, so the result is the same on every machine.
        const unsigned alpha = state->opacity;
        for (const QRect& part : visible) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(screen.scanLine(y - area.top()));
                auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y - state->rect.top()));
                for (int x = part.left(); x <= part.right(); ++x) {
                    QRgb over = from[x - state->rect.left()];
                    QRgb& under = row[x - area.left()];
                    auto mix = [&](int shift) {
                        unsigned a = (over >> shift) & 0xFF, b = (under >> shift) & 0xFF;
                        return ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
                    };
                    under = 0xFF000000u | mix(16) | mix(8) | mix(0);
                }
            }
        }
    }
    return screen;
}

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase)
{
    if (!m_state)
        return;
    QRegion region = rect ? QRegion(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)))
                          : QRegion(ClientRect(*m_state));
    WindowLayer::Invalidate(m_hWnd, region, erase != FALSE);
}

void CWnd::ValidateRect(LPCRECT rect)
{
    if (!m_state)
        return;
    if (!rect) {
        m_state->updateRegion = QRegion();
        m_state->erasePending = false;
        return;
    }
    m_state->updateRegion -= QRegion(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
}

BOOL CWnd::GetUpdateRect(LPRECT rect, BOOL)
{
    if (!m_state)
        return FALSE;
    QRect box = m_state->updateRegion.boundingRect();
    if (rect)
        *rect = box.isEmpty() ? RECT{0, 0, 0, 0} : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return !box.isEmpty();
}

void CWnd::UpdateWindow()
{
    if (m_hWnd)
        WindowLayer::PaintNow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT rect, void*, UINT flags)
{
    if (!m_state)
        return FALSE;
    HWND self = m_hWnd;
    if (flags & RDW_INVALIDATE) {
        InvalidateRect(rect, (flags & RDW_ERASE) != 0);
        if ((flags & RDW_ALLCHILDREN) && (m_state->style & WS_CLIPCHILDREN)) {
            for (HWND child : m_state->children) {
                if (CWnd* window = WindowLayer::Find(child))
                    window->RedrawWindow(nullptr, nullptr, flags & ~RDW_UPDATENOW);
            }
        }
    }
    if (flags & RDW_UPDATENOW) {
        std::function<void(HWND)> paint = [&](HWND window) {
            WindowLayer::PaintNow(window);
            if (!(flags & RDW_ALLCHILDREN))
                return;
            if (WindowState* state = WindowLayer::StateOf(window)) {
                std::vector<HWND> children = state->children;
                for (HWND child : children)
                    paint(child);
            }
        };
        paint(self);
    }
    return TRUE;
}

CDC* CWnd::BeginPaint(PAINTSTRUCT* paint)
{
    if (!m_state || !paint)
        return nullptr;
    WindowState& state = *m_state;
    WindowLayer::EnsureSurface(state);
    QRegion region = state.updateRegion - state.unkept;
    bool erase = state.erasePending;
    state.updateRegion = QRegion();
    state.erasePending = false;
    // The parent's pixels under the region are copied in when the paint
    // first reads or draws there; a paint that starts with a plain copy over
    // its whole window (a picture of the table kept ready) copies none.
    if (state.IsChild())
        WindowLayer::OweParentPixels(state, region);
    *paint = PAINTSTRUCT{};
    if (state.shaped)
        region &= state.shape;
    HDC dc = MakeWindowDC(m_hWnd, state.surface, &region);
    paint->hdc = dc;
    QRect box = region.boundingRect();
    paint->rcPaint = box.isEmpty() ? RECT{0, 0, 0, 0} : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    paint->fErase = TRUE;
    if (erase)
        paint->fErase = WindowLayer::Send(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return CDC::FromHandle(dc);
}

void CWnd::EndPaint(PAINTSTRUCT* paint)
{
    // A paint that drew nothing still shows the parent under its region.
    if (m_state)
        WindowLayer::SettleParentPixels(*m_state);
    if (m_state && !m_state->shownUnpainted.isEmpty()) {
        // A child over the area the window keeps again took its parent's
        // pixels from the button face: it takes them again after this paint.
        QRegion shown;
        std::swap(shown, m_state->shownUnpainted);
        for (HWND child : m_state->children) {
            WindowState* above = WindowLayer::StateOf(child);
            if (above && above->IsVisibleFlag() && !above->coveredWhole && shown.intersects(above->rect))
                WindowLayer::Invalidate(child, (shown & above->rect).translated(-above->rect.topLeft()), true);
        }
    }
    if (!paint || !IsLiveDC(paint->hdc))
        return;
    if (m_state)
        WindowLayer::SurfaceChanged(*m_state, paint->hdc->baseClip);
    DestroyDC(paint->hdc);
    paint->hdc = nullptr;
}

CDC* CWnd::GetDC()
{
    if (!m_state)
        return nullptr;
    WindowLayer::EnsureSurface(*m_state);
    const std::optional<QRegion> clip = KeptClip(*m_state);
    return CDC::FromHandle(MakeWindowDC(m_hWnd, m_state->surface, clip ? &*clip : nullptr));
}

CDC* CWnd::GetWindowDC()
{
    return GetDC();
}

int CWnd::ReleaseDC(CDC* dc)
{
    if (!dc || !IsLiveDC(dc->m_hDC))
        return 0;
    if (m_state)
        WindowLayer::SurfaceChanged(*m_state, QRegion(ClientRect(*m_state)));
    DestroyDC(dc->m_hDC);
    return 1;
}

CPaintDC::CPaintDC(CWnd* window) : m_paint(std::make_unique<PAINTSTRUCT>())
{
    if (!window)
        return;
    m_hWnd = window->m_hWnd;
    if (window->BeginPaint(m_paint.get()))
        m_hDC = m_paint->hdc;
}

CPaintDC::~CPaintDC()
{
    if (CWnd* window = WindowLayer::Find(m_hWnd))
        window->EndPaint(m_paint.get());
    else if (IsLiveDC(m_paint->hdc))
        DestroyDC(m_paint->hdc);
    m_hDC = nullptr;
}

CClientDC::CClientDC(CWnd* window)
{
    if (!window || !window->State())
        return;
    m_hWnd = window->m_hWnd;
    WindowState* state = window->State();
    WindowLayer::EnsureSurface(*state);
    const std::optional<QRegion> clip = KeptClip(*state);
    m_hDC = MakeWindowDC(m_hWnd, state->surface, clip ? &*clip : nullptr);
}

CClientDC::~CClientDC()
{
    if (!IsLiveDC(m_hDC))
        return;
    if (WindowState* state = WindowLayer::StateOf(m_hWnd))
        WindowLayer::SurfaceChanged(*state, QRegion(QRect(QPoint(0, 0), state->rect.size())));
    DestroyDC(m_hDC);
    m_hDC = nullptr;
}
