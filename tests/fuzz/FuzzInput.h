// A fuzz target's input, read from the front as the target's steps take it:
// bytes, little-endian 16-bit words and records of a given length. Past the
// end a byte reads as 0, a word cut by the end as 0 (it takes the last byte),
// and a record holds what is left. Each record is a copy of exactly its size,
// so that a read past its end shows to the address sanitizer instead of
// reading the next step's bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_at >= m_size; }
    std::size_t left() const { return m_size - m_at; }

    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint16_t word()
    {
        if (left() < 2) {
            m_at = m_size;
            return 0;
        }
        const uint16_t value = uint16_t(m_data[m_at] | m_data[m_at + 1] << 8);
        m_at += 2;
        return value;
    }
    std::vector<uint8_t> bytes(std::size_t count)
    {
        count = std::min(count, left());
        std::vector<uint8_t> out(m_data + m_at, m_data + m_at + count);
        m_at += count;
        return out;
    }

    // The step most targets read: a kind byte, a word (a sub id, a status,
    // a timer or whatever the kind wants), and a record of a 16-bit length,
    // at most `most` bytes of it.
    struct Step {
        uint8_t kind;
        uint16_t word;
        std::vector<uint8_t> record;
    };
    Step step(std::size_t most = SIZE_MAX)
    {
        const uint8_t kind = byte();
        const uint16_t word = this->word();
        const std::size_t length = this->word();
        return Step{kind, word, bytes(std::min(length, most))};
    }

private:
    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// A server message as the message targets read their input: a 16-bit main
// command, a 16-bit sub command, then the rest as the message's data, of
// `most` bytes at most; none when the input is shorter than the two words
// or its data longer than `most`.
struct ServerMessage {
    uint16_t main;
    uint16_t sub;
    std::vector<uint8_t> data;
};
inline std::optional<ServerMessage> ReadServerMessage(const uint8_t* data, std::size_t size, std::size_t most)
{
    if (size < 4 || size - 4 > most)
        return std::nullopt;
    FuzzInput in(data, size);
    const uint16_t main = in.word();
    const uint16_t sub = in.word();
    return ServerMessage{main, sub, in.bytes(in.left())};
}
