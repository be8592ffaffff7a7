// The small-nine game window under any scenes, game messages and users'
// scores, each followed by a repaint (TableClientFuzz.h).
#include "GameClientDlg.h"
#include "TableClientFuzz.h"

namespace {

constexpr char kSkinFolder[] = "smallnine10";
using Window = table_client_fuzz::WindowUnderTest<smallnine::CGameClientDlg, kSkinFolder>;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return table_client_fuzz::BoundTheRun(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return table_client_fuzz::RunSteps<Window>(data, size);
}
