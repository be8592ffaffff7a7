// The logon and registration dialogs: their shaped backgrounds (the window
// region comes from them), their buttons, the combo boxes' drop button and
// the ten digit icons of the registration code.
#pragma once

class QImage;

namespace logon {

void LogonBackground(QImage& canvas);
void RegisterBackground(QImage& canvas);
void GoButton(QImage& canvas);
void CloseButton(QImage& canvas);
void RegisterButton(QImage& canvas);
void ClearButton(QImage& canvas);
void PasswordButton(QImage& canvas);
void AccountModeButton(QImage& canvas);
void IdModeButton(QImage& canvas);
void ComboButton(QImage& canvas);

// Icon 288 + d shows digit d.
void DigitIcon0(QImage& canvas);
void DigitIcon1(QImage& canvas);
void DigitIcon2(QImage& canvas);
void DigitIcon3(QImage& canvas);
void DigitIcon4(QImage& canvas);
void DigitIcon5(QImage& canvas);
void DigitIcon6(QImage& canvas);
void DigitIcon7(QImage& canvas);
void DigitIcon8(QImage& canvas);
void DigitIcon9(QImage& canvas);

} // namespace logon
