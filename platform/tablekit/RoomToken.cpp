/*
 * Reads the room's token and server type from the command line and opens the shared block that a
 * token names. Parsing limits the token's length and characters; Open takes its token as the
 * mapping's name without checking it again. An open block keeps copies of the room's two windows,
 * while the client's window is written to and read from the shared memory directly.
 */
#include "RoomToken.h"

#include <cstdlib>

#include "ByteOrder.h"
#include "SharedMemory.h"

namespace {

const std::u16string kTokenPrefix = u"/RoomToken:";
const std::u16string kServerTypePrefix = u"/ServerType:";

bool StartsWith(const std::u16string& word, const std::u16string& prefix)
{
    return word.size() >= prefix.size() && word.compare(0, prefix.size(), prefix) == 0;
}

bool IsTokenCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'-' || c == u'.';
}

// Eleven characters just fit the longest LONG, -2147483648, and keep strtoll far from overflow.
LONG ReadServerType(const std::u16string& text)
{
    // Decimal digits with an optional sign, as the room writes %ld; anything
    // else reads as 0.
    if (text.empty() || text.size() > 11)
        return 0;
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if ((c >= u'0' && c <= u'9') || (i == 0 && c == u'-'))
            digits.push_back(char(c));
        else
            return 0;
    }
    // 2147483648 passes the length check but is out of range here and gives 0; a lone minus sign
    // also gives 0.
    const long long value = std::strtoll(digits.c_str(), nullptr, 10);
    return value < -2147483648LL || value > 2147483647LL ? 0 : LONG(value);
}

}

std::optional<RoomTokenArguments> ParseRoomTokenArguments(const std::vector<std::u16string>& arguments)
{
    std::optional<std::u16string> token;
    RoomTokenArguments result;
    // Other words are skipped. Of a repeated word the last one counts, so an empty token after a
    // good one refuses the whole command line.
    for (const std::u16string& word : arguments) {
        if (StartsWith(word, kTokenPrefix))
            token = word.substr(kTokenPrefix.size());
        else if (StartsWith(word, kServerTypePrefix))
            result.serverType = ReadServerType(word.substr(kServerTypePrefix.size()));
    }
    if (!token || token->empty() || token->size() > kRoomTokenMaxLength)
        return std::nullopt;
    for (char16_t c : *token) {
        if (!IsTokenCharacter(c))
            return std::nullopt;
    }
    result.token = CString(token->c_str(), int(token->size()));
    return result;
}

RoomTokenBlock::~RoomTokenBlock()
{
    Close();
}

// The old block is closed first, so a failed call leaves the object closed. The members are set
// only once every check has passed; until then each failure path releases what it has opened.
bool RoomTokenBlock::Open(const CString& token)
{
    Close();
    HANDLE mapping = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, token.GetString());
    if (!mapping)
        return false;
    auto* view = static_cast<BYTE*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, kRoomTokenBlockSize));
    if (!view) {
        CloseHandle(mapping);
        return false;
    }
    const DWORD roomWindow = ReadU32(view, kTokenRoomWindowOffset);
    if (ReadU16(view, 0) != kRoomTokenBlockSize || roomWindow == 0) {
        UnmapViewOfFile(view);
        CloseHandle(mapping);
        return false;
    }
    m_mapping = mapping;
    m_view = view;
    m_roomWindow = roomWindow;
    m_frameWindow = ReadU32(view, kTokenFrameWindowOffset);
    return true;
}

// Clearing the members lets this run again without effect, as when the destructor follows an
// explicit Close.
void RoomTokenBlock::Close()
{
    if (m_view)
        UnmapViewOfFile(m_view);
    if (m_mapping)
        CloseHandle(m_mapping);
    m_view = nullptr;
    m_mapping = nullptr;
    m_roomWindow = 0;
    m_frameWindow = 0;
}

void RoomTokenBlock::WriteClientWindow(DWORD window)
{
    if (m_view)
        WriteU32(m_view, kTokenClientWindowOffset, window);
}

DWORD RoomTokenBlock::ClientWindow() const
{
    return m_view ? ReadU32(m_view, kTokenClientWindowOffset) : 0;
}
