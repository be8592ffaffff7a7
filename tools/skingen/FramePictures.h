// The main frame's pictures: the borders and bands it tints, the panel head,
// the logo, the title and toolbar buttons, the tabs behind the hall and room
// buttons, and the splitter with its centre button.
#pragma once

class QImage;

namespace frame {

void TopLeft(QImage& canvas);
void TopMiddle(QImage& canvas);
void TopRight(QImage& canvas);
void LeftBorder(QImage& canvas);
void RightBorder(QImage& canvas);
void PanelHead(QImage& canvas);
void ButtonBand(QImage& canvas);
void Logo(QImage& canvas);
void AppIcon(QImage& canvas);

void MinimiseButton(QImage& canvas);
void MaximiseButton(QImage& canvas);
void RestoreButton(QImage& canvas);
void CloseButton(QImage& canvas);
void ColourButton(QImage& canvas);

void ToolbarHome(QImage& canvas);
void ToolbarNews(QImage& canvas);
void ToolbarBank(QImage& canvas);
void ToolbarPay(QImage& canvas);
void ToolbarService(QImage& canvas);
void ToolbarFriends(QImage& canvas);

void TabButton(QImage& canvas);
void SwitchAccountButton(QImage& canvas);
void OptionsButton(QImage& canvas);
void CopyIdButton(QImage& canvas);

void SplitterVertical(QImage& canvas);
void SplitterHorizontal(QImage& canvas);
void SplitButtonLeft(QImage& canvas);
void SplitButtonRight(QImage& canvas);

} // namespace frame
