// The support library carries its own copy of the window layer; its faces
// must still land on the device contexts of the program that loaded it.
#include <gtest/gtest.h>

#include "CDC.h"
#include "FilePaths.h"
#include "GdiObjects.h"
#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "LobbyHallTestSupport.h"
#include "IUserFaceRes.h"

namespace {

constexpr COLORREF kBackground = RGB(10, 20, 30);

// A memory context of the program with a 40 x 40 bitmap of one colour.
struct ProgramCanvas {
    ProgramCanvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(40, 40, 1, 32, nullptr);
        previous = dc.SelectObject(&bitmap);
        CBrush fill(kBackground);
        RECT all{0, 0, 40, 40};
        dc.FillRect(&all, &fill);
    }
    ~ProgramCanvas() { dc.SelectObject(previous); }

    int ChangedPixels()
    {
        int changed = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                changed += dc.GetPixel(x, y) != kBackground;
        return changed;
    }

    CDC dc;
    CBitmap bitmap;
    CBitmap* previous = nullptr;
};

TEST(SupportLibraryFacesTest, FacesOfTheLoadedLibraryAreDrawnOnTheProgramsContext)
{
    WriteLobbyIni("FLASH_PLATFORM=0\n");
    ASSERT_TRUE(g_GlobalUnits.Initialise());
    IUserFaceRes* faces = g_GlobalUnits.GetUserFaceRes();
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(faces->CountFaces(), 40);

    ProgramCanvas builtIn;
    faces->PaintLargeFace(&builtIn.dc, 0, 0, 3);
    EXPECT_GT(builtIn.ChangedPixels(), 0) << "a built-in face";

    ProgramCanvas file;
    const CString path = GetProgramFolder() + u"Images/Room/Logo/USER_FACE.bmp";
    faces->PaintFaceFile(&file.dc, 0, 0, path, 2);
    EXPECT_GT(file.ChangedPixels(), 0) << "a cell of a face file";
    EXPECT_LT(file.ChangedPixels(), 40 * 40) << "its magenta stays transparent";
}

}
