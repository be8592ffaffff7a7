// The colours of the default skin: calm blues with a warm accent. The light
// blue and the pale lavender are the colours the logon and registration
// dialogs paint their labels and tabs with, so the pictures match them.
#pragma once

#include <QColor>

namespace skin {

inline const QColor kNavy{0x17, 0x36, 0x5d};
inline const QColor kDeepBlue{0x21, 0x4d, 0x86};
inline const QColor kBlue{0x2f, 0x6d, 0xb5};
inline const QColor kSky{0x5a, 0x9b, 0xe0};
inline const QColor kMist{0xa9, 0xcd, 0xf0};
inline const QColor kLogonBack{0xcf, 0xea, 0xff}; // LOGON_BKCOLOR 0xFFEACF
inline const QColor kPanel{0xf0, 0xf0, 0xff};     // the tabs' 0xFFF0F0
inline const QColor kPaper{0xf7, 0xfa, 0xfd};
inline const QColor kTeal{0x1f, 0x9e, 0x96};
inline const QColor kGreen{0x35, 0x9c, 0x62};
inline const QColor kAmber{0xf0, 0x9a, 0x2c};
inline const QColor kRed{0xcf, 0x4a, 0x45};
inline const QColor kGold{0xe6, 0xb8, 0x3c};
inline const QColor kSilver{0xb4, 0xbe, 0xc8};
inline const QColor kBronze{0xc0, 0x7c, 0x45};
inline const QColor kSlate{0x5b, 0x67, 0x75};
inline const QColor kInk{0x1f, 0x2a, 0x36};
inline const QColor kGlyph{0xfb, 0xfd, 0xff};
inline const QColor kDisabled{0xa3, 0xab, 0xb4};

// Mattes (0xRRGGBB) that soft edges are blended onto for keyed pictures.
inline constexpr unsigned kMatteFrame = 0x214d86;
inline constexpr unsigned kMatteLogon = 0xcfeaff;
inline constexpr unsigned kMatteLight = 0xf0f0f0;
inline constexpr unsigned kMatteWhite = 0xf7fafd;
inline constexpr unsigned kMatteDark = 0x17365d;

} // namespace skin
