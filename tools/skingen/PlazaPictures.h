// The plaza page's pictures: its top strip, web buttons, the two hidden
// service buttons, the view frame pieces and the web pop-up's background.
#pragma once

class QImage;

namespace plaza {

void TopStrip(QImage& canvas);
void WebBack(QImage& canvas);
void WebForward(QImage& canvas);
void WebRefresh(QImage& canvas);
void WebHome(QImage& canvas);
void WebStop(QImage& canvas);
void PhotoUpload(QImage& canvas);
void CharmExchange(QImage& canvas);
void ViewFrameLeft(QImage& canvas);
void ViewFrameMiddle(QImage& canvas);
void ViewFrameRight(QImage& canvas);
void Bullet(QImage& canvas);
void PopupBackground(QImage& canvas);

} // namespace plaza
