// The download request handed to a recording service.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClientDownload.h"
#include "ShellTestFolder.h"

namespace {

// Takes the place of the download service and keeps each kind and request it is given, so the
// tests can check what RequestClientDownload builds from the folder, address texts, name and kind.
// The first test also checks that the DownLoad folder is made on disk and may already exist; the
// second, that a folder that cannot be made does not hold the request back.
class RecordingDownloadService final : public IDownLoadService {
public:
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID, DWORD) override { return nullptr; }
    DWORD CountActiveDownloads() override { return 0; }
    DownloadStatus GetDownloadStatus(WORD) override { return DOWNLOAD_NONE; }
    bool RequestDownload(WORD kindId, const tagDownloadRequest& request) override
    {
        kinds.push_back(kindId);
        requests.push_back(request);
        // Both tests still expect RequestClientDownload to return TRUE, so its result does not
        // follow this answer.
        return false;
    }

    std::vector<WORD> kinds;
    std::vector<tagDownloadRequest> requests;
};

TEST(ClientDownload, HandsTheKindAndRequestToTheServiceAndMakesTheFolder)
{
    ShellTestFolder hall;
    const CString folder = CString::FromUtf8(hall.Folder());
    RecordingDownloadService service;
    EXPECT_TRUE(RequestClientDownload(&service, {folder, u"", u"http://hall.invalid"}, u"studpoker", 20025, 1));
    ASSERT_EQ(service.kinds.size(), 1u);
    EXPECT_EQ(service.kinds[0], 20025);
    // This reference holds only until the next request, because push_back may move the vector's
    // elements. The later check therefore indexes the vector again.
    const tagDownloadRequest& request = service.requests[0];
    EXPECT_EQ(CString(request.szAddress).ToUtf8(), "http://hall.invalid/gamedownload.aspx?id=20025");
    EXPECT_EQ(CString(request.szFileName).ToUtf8(), "studpoker.EXE");
    EXPECT_EQ(CString(request.szFolder).ToUtf8(), hall.Folder() + "\\DownLoad");
    EXPECT_TRUE(std::filesystem::is_directory(hall.Path() / "DownLoad"));

    // A second request finds the folder in place.
    EXPECT_TRUE(RequestClientDownload(&service, {folder, u"http://dl.invalid/?k=%ld", u""}, u"x", 0, 1));
    EXPECT_EQ(CString(service.requests[1].szAddress).ToUtf8(), "http://dl.invalid/?k=0");
}

TEST(ClientDownload, AFolderThatCannotBeMadeStillAsksTheService)
{
    RecordingDownloadService service;
    const CString missing = CString::FromUtf8(TestConfigFolder().Folder() + "no/such/");
    EXPECT_TRUE(RequestClientDownload(&service, {missing, u"", u"http://hall.invalid"}, u"x", 3, 1));
    EXPECT_EQ(service.kinds.size(), 1u);
}

}
