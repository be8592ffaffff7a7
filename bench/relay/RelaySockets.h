// The plain socket work the relay bench's server end and floors share: the
// server's framing (a little-endian u16 size, version 1, a zero, main and
// sub, then the data), whole writes and reads, and loopback connections.
#pragma once
#include <chrono>
#include <cstddef>
#include <vector>

#include "WinTypes.h"

constexpr size_t kHead = 8;

// The pause before each message of the one-at-a-time runs: long enough
// for both sides to have gone back to waiting.
constexpr auto kPause = std::chrono::microseconds(200);

bool WriteAll(int fd, const BYTE* data, size_t size);
bool ReadAll(int fd, BYTE* data, size_t size);

// One framed packet of the server's.
std::vector<BYTE> Packet(WORD main, WORD sub, const std::vector<BYTE>& data);

// The game message the runs send through: main 102, sub 7, `size` bytes.
std::vector<BYTE> GameMessage(size_t size);

// Reads framed packets from a blocking socket until a game message (main
// 102) has come whole; the other packets are dropped. What came after it
// stays in `buffer` for the next call.
bool ReadGameMessage(int fd, std::vector<BYTE>& buffer, size_t& have);

void NoDelay(int fd);

// A listening loopback socket and its port.
int Listen(WORD& port);

// Both ends of a loopback TCP connection, without Nagle's delay.
void ConnectLoopback(int& near, int& far);
