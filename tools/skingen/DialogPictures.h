// The small lobby windows: the message box, the status window, the
// switch-account choice and the phone check.
#pragma once

class QImage;

namespace dialogs {

// Dark, because the message box writes its text in near-white; it holds no
// pure white, which the box uses as its key colour.
void MessageBoxBackground(QImage& canvas);
void MessageBoxOk(QImage& canvas);
void MessageBoxCancel(QImage& canvas);
void MessageBoxClose(QImage& canvas);

void StatusBackground(QImage& canvas);
void StatusCancel(QImage& canvas);

void SwitchBackground(QImage& canvas);
void SwitchChooseAccount(QImage& canvas);
void SwitchChooseExit(QImage& canvas);

// Light, because the phone check writes black text on it.
void PhoneBackground(QImage& canvas);
void PhoneOk(QImage& canvas);
void PhoneCancel(QImage& canvas);

} // namespace dialogs
