/*
 * Translates Qt key codes to virtual keys and keeps the pressed and toggled state of each key.
 * Translation checks the keypad first, then the contiguous ranges of letters, digits and function
 * keys, then the two tables. RecordKeyState writes the shared state array, and both query
 * functions read it, so they report what was last recorded and do not ask the keyboard.
 */
#include "VirtualKeys.h"

#include <array>
#include <atomic>

#include <Qt>

namespace {

// Pressed (0x8000) and toggled (1) bits per virtual key, written by the
// user-interface thread and read by any.
std::array<std::atomic<SHORT>, 256> g_keyStates{};

struct SymbolKey {
    int qtKey;
    UINT virtualKey;
};

// Punctuation, shifted or not, on the keys of the US layout.
constexpr SymbolKey kSymbols[] = {
    {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
    {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS}, {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA}, {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2}, {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3}, {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
};

struct NamedKey {
    int qtKey;
    UINT virtualKey;
};

// Several Qt codes may share a virtual key: Return and Enter both give VK_RETURN, and Backtab,
// Qt's code for Shift+Tab, gives VK_TAB.
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE}, {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN}, {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS}, {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
};

}

UINT VirtualKeyFromQtKey(int qtKey, bool keypad)
{
    // Qt uses the same code for a digit on the main keys and on the keypad, so this must come
    // before the general ranges: '5' gives 0x65 from the keypad and 0x35 otherwise. Keypad keys
    // not listed here, such as Enter, fall through to the common lookup.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VK_NUMPAD0 + UINT(qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period: return VK_DECIMAL;
        case Qt::Key_Comma: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        default: break;
        }
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + UINT(qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + UINT(qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + UINT(qtKey - Qt::Key_F1);
    for (const NamedKey& named : kNamedKeys) {
        if (named.qtKey == qtKey)
            return named.virtualKey;
    }
    for (const SymbolKey& symbol : kSymbols) {
        if (symbol.qtKey == qtKey)
            return symbol.virtualKey;
    }
    return 0;
}

// Starting from 0, a press stores 0x8001, the release 0x0001, the next press 0x8000 and its
// release 0. Load and store are separate steps, so this relies on a single writing thread.
void RecordKeyState(UINT virtualKey, bool down)
{
    if (virtualKey > 0xFF)
        return;
    std::atomic<SHORT>& state = g_keyStates[virtualKey];
    SHORT old = state.load();
    SHORT toggled = SHORT(old & 1);
    // Only a change from up to down flips the toggle; auto-repeat sends further downs for a held
    // key and must not flip it again.
    if (down && !(old & SHORT(0x8000)))
        toggled ^= 1;
    state.store(SHORT((down ? 0x8000 : 0) | toggled));
}

// Bit 0x8000 is the sign bit of SHORT, so the result is negative while the key is down. Codes
// outside 0 to 255 read as up and untoggled.
SHORT GetKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 0xFF)
        return 0;
    return g_keyStates[size_t(virtualKey)].load();
}

// Reads the same recorded state as GetKeyState, without the toggle bit.
SHORT GetAsyncKeyState(int virtualKey)
{
    return SHORT(GetKeyState(virtualKey) & SHORT(0x8000));
}
