// A host for the gem-symbol game that records every call: the status, the
// running timers, the sounds, the chat lines, the requests sent and the
// redraws. Chair 3 is the player's, shown as view chair 1.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameHost.h"
#include "Protocol.h"

namespace gems_test {

constexpr WORD kMyChair = 3;
constexpr WORD kMyViewChair = 1;

struct FakeHost : gems::IGameHost {
    struct Sent {
        WORD sub;
        std::vector<BYTE> data;
    };
    BYTE status = 0;
    WORD meChair = kMyChair;
    std::map<UINT, UINT> gameTimers, windowTimers;
    WORD gameTimerChair = gems::kNoChair;
    std::vector<std::u16string> sounds, chat;
    std::vector<Sent> sent;
    int redraws = 0;
    bool closed = false;

    void SendData(WORD sub, const std::vector<BYTE>& data) override { sent.push_back({sub, data}); }
    void SetGameStatus(BYTE s) override { status = s; }
    BYTE GetGameStatus() const override { return status; }
    WORD GetMeChairID() const override { return meChair; }
    WORD SwitchViewChairID(WORD chair) const override { return chair == kMyChair ? kMyViewChair : chair; }
    void InsertSystemString(const std::u16string& text) override { chat.push_back(text); }
    void SetGameTimer(WORD chair, UINT id, UINT seconds) override
    {
        gameTimerChair = chair;
        gameTimers[id] = seconds;
    }
    void KillGameTimer(UINT id) override { gameTimers.erase(id); }
    void StartWindowTimer(UINT id, UINT ms) override { windowTimers[id] = ms; }
    void StopWindowTimer(UINT id) override { windowTimers.erase(id); }
    void PlayGameSound(const std::u16string& file) override { sounds.push_back(file); }
    void UpdateGameView() override { ++redraws; }
    void CloseGameWindow() override { closed = true; }
};

constexpr BYTE kFiller = 0xA5;

// A server record byte by byte, with a filler in every byte the client does
// not read, so that a reader at a wrong offset shows.
class RecordBytes {
public:
    explicit RecordBytes(std::size_t size) : m_bytes(size, kFiller) {}
    RecordBytes& u8(std::size_t at, BYTE value)
    {
        m_bytes.at(at) = value;
        return *this;
    }
    RecordBytes& u16(std::size_t at, WORD value) { return Put(at, value, 2); }
    RecordBytes& u32(std::size_t at, DWORD value) { return Put(at, value, 4); }
    RecordBytes& i64(std::size_t at, std::int64_t value) { return Put(at, std::uint64_t(value), 8); }
    const std::vector<BYTE>& bytes() const { return m_bytes; }

private:
    RecordBytes& Put(std::size_t at, std::uint64_t value, std::size_t width)
    {
        for (std::size_t i = 0; i < width; ++i)
            m_bytes.at(at + i) = BYTE(value >> (8 * i));
        return *this;
    }
    std::vector<BYTE> m_bytes;
};

} // namespace gems_test
