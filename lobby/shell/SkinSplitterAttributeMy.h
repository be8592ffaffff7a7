// CSkinSplitterAttributeMy: the skin pictures of the lobby's splitter bars,
// one for a horizontal bar and one for a vertical one, shared by every bar
// of the program through one global instance. A bar draws its own tinted
// picture in steps of the size of these pictures, and falls back to a plain
// grey bar when the picture of its orientation is missing.
#pragma once

#include "CSkinAttribute.h"
#include "CSkinImage.h"
#include "CString.h"

class CSkinSplitterAttributeMy : public CSkinAttribute {
public:
    // Loads both pictures from "Hall/" under the common-services skin folder.
    void LoadSkinOption();
    // The same from another skin folder (ending in a separator); a picture
    // that is not there stays missing.
    void LoadSkinOption(const CString& skinFolder);

    CSkinImage& HorizontalImage() { return m_horizontal; }
    CSkinImage& VerticalImage() { return m_vertical; }
    // The picture for a bar of that orientation.
    CSkinImage& ImageFor(bool vertical) { return vertical ? m_vertical : m_horizontal; }

private:
    CSkinImage m_horizontal;
    CSkinImage m_vertical;
};

// The program's one set of splitter pictures.
extern CSkinSplitterAttributeMy g_SkinSplitterAttribute;
