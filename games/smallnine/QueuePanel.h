// The texts of the banker queue panel that stands in for the applicant list
// when the room runs four named queues: the queues' words, the banker's
// queue label and the lines of the panel without a shown queue.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "CString.h"
#include "WinTypes.h"

namespace smallnine {

// The game text of a key, the key itself being the default.
using GameTextLookup = std::function<CString(const char16_t* key)>;

// "[桥]" and so on for the queues 1 to 4; empty for any other type.
CString GetQueueTypeLabel(BYTE queueType, const GameTextLookup& text);

// The four lines listing each named queue's count, "队列庄人数 桥：            3".
std::vector<CString> QueueCountLines(const std::array<DWORD, 5>& queueCounts, const GameTextLookup& text);

} // namespace smallnine
