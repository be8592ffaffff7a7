// CXPComboBox: the logon dialog's skinned combo box. Over the box's own
// look it draws a flat blue double frame and the skin's drop-down picture
// at its right edge; owner-drawn lists get entries with a teal selection
// bar and blue text.
//
// The box is a real Qt combo box (CComboBox), which paints itself above
// the window's own pixels. The frame and the picture therefore go on a
// decoration layer above it: a transparent Qt widget that shows, on the
// frame ring and the picture's rectangle only, the box's own look with this
// class's painting done over it through a device context. Everywhere else
// the live box shows through, so typing, the caret and the selection look
// as usual.
#pragma once

#include <memory>

#include <QImage>
#include <QPointer>
#include <QRegion>

#include "CComboBox.h"
#include "CPngImage.h"
#include "CString.h"

class QWidget;

class CXPComboBox : public CComboBox {
public:
    CXPComboBox();
    ~CXPComboBox() override;

    // Loads the drop-down picture and keeps `value` with it (the painting
    // does not use the value).
    void SetImage(LPCTSTR path, LONG value);
    LONG GetImageValue() const { return m_imageValue; }
    bool HasImage() const { return !m_button.IsNull(); }

    // Draws one entry of an owner-drawn list; the parent hands the request
    // on through OnChildNotify.
    void DrawItem(LPDRAWITEMSTRUCT item);
    // The drop-down closed: the remembered highlight is forgotten.
    void OnCloseUp();

    // Whether a point of the client area lies on the edit field, left of
    // the drop-down button.
    bool IsOnEditField(CPoint client) const;

    bool IsPressed() const { return m_pressed; }
    bool HasLastSelection() const { return m_hasLast; }
    const CRect& LastSelectionRect() const { return m_lastRect; }

    // The frame and picture painted over `dc`, whose pixels already show
    // the box's own look, for a client area `client`.
    void PaintDecoration(CDC& dc, const CRect& client);
    // The box's own look with the decoration over it, client-sized.
    QImage ComposeDecoration();
    // Where the decoration shows: the two frame lines and the picture.
    QRegion DecorationArea() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    class DecorationLayer;
    // Puts the decoration layer on the box once the window is ours.
    void AttachDecoration();
    void RefreshDecoration();
    // The picture's top-left corner in client coordinates.
    CPoint ButtonOrigin(const CRect& client) const;

    CPngImage m_button;
    LONG m_imageValue = 0;
    bool m_pressed = false;
    bool m_hasLast = false;
    CRect m_lastRect;
    CString m_lastText;
    QPointer<QWidget> m_layer;   // owned by the Qt box
};
