// The mark behind IsValid: set while the object is alive, cleared as it is
// destroyed, so a stale pointer to a released object reads as not valid
// for as long as its memory is not reused.
#pragma once

#include <cstdint>

class ValidityMark {
public:
    ValidityMark() = default;
    ValidityMark(const ValidityMark&) = delete;
    ValidityMark& operator=(const ValidityMark&) = delete;
    ~ValidityMark() { m_word = 0; }

    bool isSet() const { return m_word == kLive; }

private:
    static constexpr std::uint32_t kLive = 0x4C4B5631;  // "LKV1"
    volatile std::uint32_t m_word = kLive;
};
