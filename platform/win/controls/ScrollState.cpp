/*
 * Keeps a scroll bar's values consistent. Apply stores all marked fields first and clamps once at
 * the end, so a range, page and position arriving together are checked against each other and not
 * against old values.
 */
#include "ScrollState.h"

#include <algorithm>

int ScrollState::GreatestPosition() const
{
    // A range of 0 to 100 with page 10 gives 91, where the last page shows 91 to 100. Page 0
    // counts like page 1 and gives 100.
    long long top = (long long)greatest - std::max<long long>((long long)page - 1, 0);
    return int(std::max<long long>(least, top));
}

void ScrollState::Clamp()
{
    // The range's size, for the page, is counted in 64 bits: greatest - least
    // + 1 overflows for the widest ranges.
    long long size = (long long)greatest - least + 1;
    if (size < 0)
        size = 0;
    if ((long long)page > size)
        page = UINT(size);
    // Comes after the page is cut down, because GreatestPosition reads the page.
    position = std::clamp(position, least, std::max(least, GreatestPosition()));
}

int ScrollState::Apply(const SCROLLINFO& info)
{
    if (info.fMask & SIF_RANGE) {
        least = info.nMin;
        // A reversed range collapses to its least value: 10 to 5 becomes 10 to 10.
        greatest = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        page = info.nPage;
    if (info.fMask & SIF_POS)
        position = info.nPos;
    Clamp();
    return position;
}

void ScrollState::Fill(SCROLLINFO& info) const
{
    if (info.fMask & SIF_RANGE) {
        info.nMin = least;
        info.nMax = greatest;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = page;
    if (info.fMask & SIF_POS)
        info.nPos = position;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = trackPosition;
}
