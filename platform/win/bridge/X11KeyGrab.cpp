// The X11 side of hot keys: XGrabKey on the root window through Qt's xcb
// connection, and the key presses the grab brings, read from Qt's native
// event stream.
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#include "HotKeyDesktop.h"
#include "HotKeys.h"
#include "VirtualKeys.h"

#include <xcb/xcb.h>

namespace {

// Caps Lock and Num Lock change the modifier state of every press; the grab
// is made for each combination of them so that the key works either way.
constexpr std::uint16_t kLockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
// These are the modifier bits that tell one hot key from another. nativeEventFilter cuts the event
// state down to them, because the same field also carries the lock keys and held mouse buttons,
// which would spoil the lookup in m_grabs.
constexpr std::uint16_t kKeyMasks = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

// Alt is taken as Mod1 and the Windows key as Mod4. MOD_CONTROL | MOD_ALT becomes 0x04 | 0x08 =
// 0x0C; bits other than these four are dropped.
std::uint16_t MaskOf(UINT modifiers)
{
    return std::uint16_t((modifiers & MOD_SHIFT ? XCB_MOD_MASK_SHIFT : 0) | (modifiers & MOD_CONTROL ? XCB_MOD_MASK_CONTROL : 0)
                         | (modifiers & MOD_ALT ? XCB_MOD_MASK_1 : 0) | (modifiers & MOD_WIN ? XCB_MOD_MASK_4 : 0));
}

// The inverse of MaskOf for the four modifiers, so the callback hears them in the same form in
// which Grab got them.
UINT ModifiersOf(std::uint16_t mask)
{
    return (mask & XCB_MOD_MASK_SHIFT ? MOD_SHIFT : 0) | (mask & XCB_MOD_MASK_CONTROL ? MOD_CONTROL : 0)
           | (mask & XCB_MOD_MASK_1 ? MOD_ALT : 0) | (mask & XCB_MOD_MASK_4 ? MOD_WIN : 0);
}

// The X key symbol of the virtual keys a hot key may use: letters, digits,
// function keys and the common editing and moving keys.
std::optional<xcb_keysym_t> KeySymbolOf(UINT virtualKey)
{
    // Letters are looked up by their lower-case symbol, which stands in the unshifted column of
    // the keyboard mapping: 'C' (0x43) gives 'c' (0x63).
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return xcb_keysym_t('a' + (virtualKey - 'A'));
    if (virtualKey >= '0' && virtualKey <= '9')
        return xcb_keysym_t(virtualKey);
    // The X symbols of the function keys follow one another from F1 at 0xFFBE, so VK_F5 gives
    // 0xFFC2.
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
        return xcb_keysym_t(0xFFBE + (virtualKey - VK_F1));
    static const std::map<UINT, xcb_keysym_t> kOthers = {
        {VK_SPACE, 0x0020},  {VK_RETURN, 0xFF0D}, {VK_ESCAPE, 0xFF1B}, {VK_TAB, 0xFF09},   {VK_BACK, 0xFF08},
        {VK_PAUSE, 0xFF13},  {VK_HOME, 0xFF50},   {VK_LEFT, 0xFF51},   {VK_UP, 0xFF52},    {VK_RIGHT, 0xFF53},
        {VK_DOWN, 0xFF54},   {VK_PRIOR, 0xFF55},  {VK_NEXT, 0xFF56},   {VK_END, 0xFF57},   {VK_INSERT, 0xFF63},
        {VK_DELETE, 0xFFFF},
    };
    auto found = kOthers.find(virtualKey);
    // A key outside the table has no symbol; Grab then refuses it and Ungrab does nothing.
    if (found == kOthers.end())
        return std::nullopt;
    return found->second;
}

// Makes the grabs and listens for them in one object, which stays installed as Qt's native event
// filter until it is destroyed. The connection is borrowed from Qt and is not closed here.
class X11KeyGrab final : public QAbstractNativeEventFilter, public HotKeyDesktop {
public:
    X11KeyGrab(xcb_connection_t* connection, HotKeyPressed pressed)
        : m_connection(connection), m_pressed(std::move(pressed))
    {
        // The root window of the connection's first screen. A key grabbed there is reported to
        // this client whichever window below it has the focus.
        m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11KeyGrab() override
    {
        // Once the application has gone its connection is closed, and the
        // server has dropped the grabs with it.
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        application->removeNativeEventFilter(this);
        for (const auto& [grab, virtualKey] : m_grabs)
            UngrabCode(grab.first, grab.second);
        xcb_flush(m_connection);
    }

    // Grants the key for all the lock combinations or for none. False means that the key has no
    // key code on this keyboard or that a grab was refused.
    bool Grab(UINT modifiers, UINT virtualKey) override
    {
        std::optional<xcb_keycode_t> code = KeyCodeOf(virtualKey);
        if (!code)
            return false;
        std::uint16_t mask = MaskOf(modifiers);
        std::vector<xcb_void_cookie_t> cookies;
        // All requests go out before the first answer is awaited, so the four grabs need not each
        // wait for the server in turn.
        for (std::uint16_t locks : kLockMasks)
            cookies.push_back(xcb_grab_key_checked(m_connection, 1, m_root, mask | locks, *code,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        bool granted = true;
        // Each cookie is checked even after a refusal, since the error of a checked request stays
        // queued in xcb until it is fetched. The caller frees the error.
        for (xcb_void_cookie_t cookie : cookies) {
            // Another program holding the key answers with BadAccess.
            if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
                granted = false;
                free(error);
            }
        }
        if (!granted) {
            // Gives back the combinations that were granted. For the refused ones this has no
            // effect, as the server releases just the grabs of this client.
            UngrabCode(*code, mask);
            xcb_flush(m_connection);
            return false;
        }
        m_grabs[{*code, mask}] = virtualKey;
        return true;
    }

    // Takes the same modifiers and key as Grab, because the key code and mask that name the grab
    // are worked out from them again.
    void Ungrab(UINT modifiers, UINT virtualKey) override
    {
        std::optional<xcb_keycode_t> code = KeyCodeOf(virtualKey);
        if (!code)
            return;
        std::uint16_t mask = MaskOf(modifiers);
        m_grabs.erase({*code, mask});
        UngrabCode(*code, mask);
        // The ungrab requests are only queued; without the flush the key could stay taken until
        // something else is sent.
        xcb_flush(m_connection);
    }

    // Returning true keeps the event from Qt; false lets Qt handle it as usual.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client with SendEvent; without it both sorts
        // compare alike.
        std::uint8_t type = event->response_type & 0x7F;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        // Press and release events share one layout, so the press type serves for both.
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        std::uint16_t mask = key->state & kKeyMasks;
        auto grab = m_grabs.find({key->detail, mask});
        if (grab == m_grabs.end())
            return false;
        if (type == XCB_KEY_RELEASE) {
            m_down.erase(key->detail);
            return true;
        }
        bool repeated = !m_down.insert(key->detail).second;
        // The callback's answer decides whether Qt still sees the press.
        return m_pressed(ModifiersOf(mask), grab->second, repeated);
    }

private:
    // Undoes each lock combination that Grab asks for. The requests are not flushed here; the
    // callers do that once they have queued theirs.
    void UngrabCode(xcb_keycode_t code, std::uint16_t mask)
    {
        for (std::uint16_t locks : kLockMasks)
            xcb_ungrab_key(m_connection, code, m_root, mask | locks);
    }

    // The first key code whose unshifted or shifted symbol is the key's.
    std::optional<xcb_keycode_t> KeyCodeOf(UINT virtualKey) const
    {
        std::optional<xcb_keysym_t> symbol = KeySymbolOf(virtualKey);
        if (!symbol)
            return std::nullopt;
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        xcb_keycode_t first = setup->min_keycode;
        // The range includes both ends: key codes 8 to 255 make 248, which still fits in a byte.
        std::uint8_t count = std::uint8_t(setup->max_keycode - setup->min_keycode + 1);
        xcb_get_keyboard_mapping_reply_t* reply =
            xcb_get_keyboard_mapping_reply(m_connection, xcb_get_keyboard_mapping(m_connection, first, count), nullptr);
        if (!reply)
            return std::nullopt;
        // The reply is freed on every way out; the symbols read below lie inside it.
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&free)> owned(reply, &free);
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
        int perCode = reply->keysyms_per_keycode;
        int total = xcb_get_keyboard_mapping_keysyms_length(reply);
        // The table holds one row of perCode symbols for each key code. With first = 8 and perCode
        // = 7, index 210 is row 30, column 0, thus key code 38; index 212 is column 2 and is
        // passed over.
        for (int index = 0; perCode > 0 && index < total; ++index) {
            if (index % perCode < 2 && symbols[index] == *symbol)
                return xcb_keycode_t(first + index / perCode);
        }
        return std::nullopt;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    HotKeyPressed m_pressed;
    // Grabbed key code and modifier mask → virtual key.
    std::map<std::pair<xcb_keycode_t, std::uint16_t>, UINT> m_grabs;
    std::set<xcb_keycode_t> m_down;
};

}

// Returns null when there is no GUI application or when Qt does not run on X11, so the caller must
// be ready to go without grabs.
std::unique_ptr<HotKeyDesktop> OpenX11KeyGrab(HotKeyPressed pressed)
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return nullptr;
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<X11KeyGrab>(x11->connection(), std::move(pressed));
}
