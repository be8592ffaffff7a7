#include "XPComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "CDC.h"
#include "DrawingConstants.h"
#include "GdiObjects.h"
#include "SystemColours.h"
#include "SystemMetrics.h"

namespace {

constexpr COLORREF kFrameColour = 0xFFB856;
constexpr COLORREF kSelectionColour = 0x887C00;
constexpr COLORREF kEntryTextColour = 0xFF0000;
// Entries are drawn this far in from their left edge.
constexpr int kEntryIndent = 10;
// The picture sits this far below the client top.
constexpr int kButtonTop = 2;

CRect ClientRectOf(const QWidget& widget)
{
    return CRect(0, 0, widget.width(), widget.height());
}

}

// The transparent layer above the Qt box. It follows the box's size, hears
// when the drop-down closes (the box reports no close-up of its own) and
// paints the decoration on its area only.
class CXPComboBox::DecorationLayer : public QWidget {
public:
    DecorationLayer(HWND window, QComboBox* box) : QWidget(box), m_window(window), m_box(box)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(box->rect());
        box->installEventFilter(this);
        if (QAbstractItemView* list = box->view())
            list->window()->installEventFilter(this);
        raise();
        show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box && event->type() == QEvent::Resize) {
            setGeometry(m_box->rect());
        } else if (watched == m_box && event->type() == QEvent::ChildAdded) {
            // A line edit added later must not cover the layer.
            raise();
        } else if (watched != m_box && event->type() == QEvent::Hide) {
            if (CXPComboBox* owner = Owner())
                owner->OnCloseUp();
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        CXPComboBox* owner = Owner();
        if (!owner)
            return;
        QImage image = owner->ComposeDecoration();
        if (image.isNull())
            return;
        QPainter painter(this);
        painter.setClipRegion(owner->DecorationArea());
        painter.drawImage(QPoint(0, 0), image);
    }

private:
    CXPComboBox* Owner() const { return dynamic_cast<CXPComboBox*>(CWnd::FromHandlePermanent(m_window)); }

    HWND m_window;
    QComboBox* m_box;
};

CXPComboBox::CXPComboBox() = default;

CXPComboBox::~CXPComboBox()
{
    // The layer belongs to the Qt box, which may outlive this object when
    // another object takes the window over.
    delete m_layer.data();
}

void CXPComboBox::SetImage(LPCTSTR path, LONG value)
{
    m_button.LoadImage(path);
    m_imageValue = value;
    RefreshDecoration();
}

LRESULT CXPComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window may have been made by a dialog template and taken over
    // later, so the layer is put on at the first message that reaches us.
    if (!m_layer && message != WM_NCDESTROY && message != WM_DESTROY)
        AttachDecoration();
    return CComboBox::WindowProc(message, wParam, lParam);
}

void CXPComboBox::AttachDecoration()
{
    auto* box = qobject_cast<QComboBox*>(Widget());
    if (!box)
        return;
    m_layer = new DecorationLayer(m_hWnd, box);
}

void CXPComboBox::RefreshDecoration()
{
    if (m_layer)
        m_layer->update();
}

CPoint CXPComboBox::ButtonOrigin(const CRect& client) const
{
    return CPoint(client.right - GetSystemMetrics(SM_CYMENU), client.top + kButtonTop);
}

bool CXPComboBox::IsOnEditField(CPoint client) const
{
    CRect rect;
    GetClientRect(&rect);
    rect.right = ButtonOrigin(rect).x;
    return rect.PtInRect(client) != FALSE;
}

void CXPComboBox::PaintDecoration(CDC& dc, const CRect& client)
{
    CBrush frame;
    frame.CreateSolidBrush(kFrameColour);
    CRect outer = client;
    dc.FrameRect(&outer, &frame);
    CRect inner(outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1);
    dc.FrameRect(&inner, &frame);
    if (!m_button.IsNull()) {
        CPoint origin = ButtonOrigin(client);
        m_button.DrawImage(&dc, origin.x, origin.y);
    }
}

QRegion CXPComboBox::DecorationArea() const
{
    QWidget* box = Widget();
    if (!box)
        return QRegion();
    QRect all = box->rect();
    QRegion area = QRegion(all) - QRegion(all.adjusted(2, 2, -2, -2));
    if (!m_button.IsNull()) {
        CPoint origin = ButtonOrigin(ClientRectOf(*box));
        area += QRect(origin.x, origin.y, m_button.GetWidth(), m_button.GetHeight());
    }
    return area;
}

QImage CXPComboBox::ComposeDecoration()
{
    QWidget* box = Widget();
    if (!box || box->width() <= 0 || box->height() <= 0)
        return QImage();
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return QImage();
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, box->width(), box->height()))
        return QImage();
    std::shared_ptr<QImage> pixels = BitmapPixels(static_cast<HBITMAP>(bitmap.m_hObject));
    if (!pixels)
        return QImage();
    {
        // The box's own look first, without its children (the layer among
        // them); the edit field of an editable box lies inside the frame.
        QPainter painter(pixels.get());
        box->render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground);
    }
    CBitmap* old = dc.SelectObject(&bitmap);
    PaintDecoration(dc, ClientRectOf(*box));
    dc.SelectObject(old);
    return pixels->copy();
}

void CXPComboBox::OnPaint()
{
    // The box paints itself; the layer above it is painted again with it.
    Default();
    RefreshDecoration();
}

void CXPComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || LONG(item->itemID) < 0)
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    CString text;
    GetLBText(int(item->itemID), text);
    CRect rect = item->rcItem;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    if (selected) {
        if (m_hasLast)
            dc->FillSolidRect(&m_lastRect, GetSysColor(COLOR_BTNHIGHLIGHT));
        dc->FillSolidRect(&rect, kSelectionColour);
    }
    dc->SetTextColor(kEntryTextColour);
    dc->SetBkMode(TRANSPARENT);
    CFont* font = GetFont();
    CFont* oldFont = font ? dc->SelectObject(font) : nullptr;

    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    if (m_hasLast) {
        CRect last = m_lastRect;
        last.left += kEntryIndent;
        dc->DrawText(m_lastText, &last, format);
    }
    if (selected) {
        m_hasLast = true;
        m_lastRect = rect;
        m_lastText = text;
    }
    if (item->itemState & ODS_DISABLED)
        dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    CRect own = rect;
    own.left += kEntryIndent;
    dc->DrawText(text, &own, format);
    if (oldFont)
        dc->SelectObject(oldFont);
}

void CXPComboBox::OnCloseUp()
{
    m_hasLast = false;
    m_lastRect.SetRectEmpty();
    m_lastText.Empty();
}

BOOL CXPComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (result)
            *result = TRUE;
        return TRUE;
    }
    // The close-up is heard here too, and still reaches the parent.
    if (message == WM_COMMAND && HIWORD(DWORD(wParam)) == CBN_CLOSEUP)
        OnCloseUp();
    return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

void CXPComboBox::OnLButtonDown(UINT, CPoint)
{
    m_pressed = true;
    Default();
}

void CXPComboBox::OnLButtonUp(UINT, CPoint)
{
    m_pressed = false;
    Default();
}
