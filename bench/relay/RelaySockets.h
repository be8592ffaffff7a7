// The plain socket work the relay bench's server end and floors share: the
// server's packets, framed and cut by the wire kit (PacketFraming.h), whole
// writes and reads, and loopback connections.
#pragma once
#include <chrono>
#include <cstddef>
#include <vector>

#include "PacketFraming.h"
#include "WinTypes.h"

// The main command of the game messages the runs send through.
constexpr WORD kGameMain = 102;
// What one read of the server's end asks for.
constexpr size_t kReadSize = 65536;

// The pause before each message of the one-at-a-time runs: long enough
// for both sides to have gone back to waiting.
constexpr auto kPause = std::chrono::microseconds(200);

bool WriteAll(int fd, const BYTE* data, size_t size);
bool ReadAll(int fd, BYTE* data, size_t size);

// One framed packet of the server's.
std::vector<BYTE> Packet(WORD main, WORD sub, const std::vector<BYTE>& data);

// The game message the runs send through: main 102, sub 7, `size` bytes.
std::vector<BYTE> GameMessage(size_t size);

// Takes the packets `splitter` holds whole until one of main command
// `main` is out; the others are dropped. What came after it stays for the
// next call.
enum class PacketsAwaited { Came, NeedMore, Broken };
PacketsAwaited TakePacketsUntil(PacketSplitter& splitter, WORD main);

// Reads from a blocking socket until a game message has come whole.
bool ReadGameMessage(int fd, PacketSplitter& splitter);

void NoDelay(int fd);

// A listening loopback socket and its port.
int Listen(WORD& port);

// Both ends of a loopback TCP connection, without Nagle's delay.
void ConnectLoopback(int& near, int& far);
