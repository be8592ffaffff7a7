/*
 * Turns banker queue numbers 1 to 4 into display text; both functions share one word table and
 * pass its entries through the caller's lookup.
 */
#include "QueuePanel.h"

#include "CheckedFormat.h"

namespace smallnine {

namespace {
constexpr std::array<const char16_t*, 4> kQueueWords = {u"桥", u"顺", u"出", u"倒"};
}

CString GetQueueTypeLabel(BYTE queueType, const GameTextLookup& text)
{
    if (queueType < 1 || queueType > kQueueWords.size())
        return CString();
    CString label;
    CheckedFormat(label, u"[%s]", {text(kQueueWords[queueType - 1u])});
    return label;
}

std::vector<CString> QueueCountLines(const std::array<DWORD, 5>& queueCounts, const GameTextLookup& text)
{
    std::vector<CString> lines;
    const CString countLabel = text(u"队列庄人数");
    // Queues count from 1 while the words start at 0, so queue 3 takes kQueueWords[2] and
    // queueCounts[3]; queueCounts[0] is not read.
    for (std::size_t queue = 1; queue <= kQueueWords.size(); ++queue) {
        CString line;
        CheckedFormat(line, u"%s %s：            %d",
                      {countLabel, text(kQueueWords[queue - 1]), static_cast<LONG>(queueCounts[queue])});
        lines.push_back(line);
    }
    return lines;
}

} // namespace smallnine
