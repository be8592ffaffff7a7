// The item searches of combo and list boxes: the first item after `start`
// (-1: from the first) whose text begins with `text`, or equals it, without
// regard to case, wrapping round to the items before; -1 when none.
#pragma once

#include <functional>

#include <QString>

inline int FindItem(int count, const std::function<QString(int)>& textAt, int start, const QString& text, bool exact)
{
    if (count <= 0)
        return -1;
    int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int step = 0; step < count; ++step) {
        int index = (first + step) % count;
        QString item = textAt(index);
        bool match = exact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive);
        if (match)
            return index;
    }
    return -1;
}

// Where a sorted box puts a new item: after the items that sort before it
// or equal it, without regard to case.
inline int SortedPlace(int count, const std::function<QString(int)>& textAt, const QString& text)
{
    int place = 0;
    while (place < count && textAt(place).compare(text, Qt::CaseInsensitive) <= 0)
        ++place;
    return place;
}

// The search of a box whose items hold data instead of texts (owner-drawn
// without ..._HASSTRINGS): the first item after `start` whose data equals
// `data`, wrapping round; -1 when none.
inline int FindItemData(int count, const std::function<unsigned long long(int)>& dataAt, int start,
                        unsigned long long data)
{
    if (count <= 0)
        return -1;
    int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int step = 0; step < count; ++step) {
        int index = (first + step) % count;
        if (dataAt(index) == data)
            return index;
    }
    return -1;
}
