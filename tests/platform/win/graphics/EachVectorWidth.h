// Runs a check with the pixel rows' eight-pixel loops (where the processor
// has them) and again with the four-pixel ones, so that both are held to
// the same pixels on any machine.
#pragma once

#include <gtest/gtest.h>

#include "WidePixelRows.h"

template <class Check> void ForEachVectorWidth(Check&& check)
{
    const bool wasWide = g_widePixelRows;
    for (const bool wide : {true, false}) {
        if (UseWidePixelRows(wide) != wide)
            continue;
        SCOPED_TRACE(wide ? "eight pixels at a time" : "four pixels at a time");
        check();
    }
    UseWidePixelRows(wasWide);
}
