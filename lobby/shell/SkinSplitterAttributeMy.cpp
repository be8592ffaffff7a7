#include "SkinSplitterAttributeMy.h"

#include "Global.h"

CSkinSplitterAttributeMy g_SkinSplitterAttribute;

void CSkinSplitterAttributeMy::LoadSkinOption()
{
    LoadSkinOption(CGlobal::instance().GetSkinPath());
}

void CSkinSplitterAttributeMy::LoadSkinOption(const CString& skinFolder)
{
    // The pictures stay loaded for the program's lifetime: every bar paints
    // with them whenever it is drawn.
    m_horizontal.SetLoadInfo(skinFolder + u"Hall/SPLITTER_HOR.BMP", true);
    m_vertical.SetLoadInfo(skinFolder + u"Hall/SPLITTER_VOR.BMP", true);
}
