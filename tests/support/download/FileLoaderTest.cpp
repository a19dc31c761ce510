// The file cache: where addresses land (and which are refused), downloads through the runner, cache hits
// that make no request, local files, and failures that only log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "fixtures/CaseName.h"
#include "fixtures/RunnerFixture.h"
#include "support/download/CachePath.h"
#include "support/download/FileLoader.h"

namespace {

using korvane::main::CachePath;
using korvane::main::FileLoader;
using testing_support::ShownPopup;
namespace fs = std::filesystem;

// A 2x1 PNG: one red and one green pixel.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06"
    "\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x04\x01\x10"
    "\xf8\x03\xfd\x4e\x95\xc1\x6f\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    71);

// Resolve works from the address, the base and the data directory alone, so a store fixture with
// its dataDir is enough and no request runner is needed.
class CachePathTest : public account_test::StoreFixture {};

TEST_F(CachePathTest, AddressesMapIntoTheCacheOrAreRefused) {
    const std::string base = "https://api.example.com";
    const std::string cache = dataDir + "/cache";
    struct Case {
        std::string url;
        std::string expected;  // "" when refused
    };
    // The second row lands in the same file as the first: the host is compared without regard to
    // case, port 443 equals the base's default, and the query and fragment are dropped. Another
    // host gets its own folder with the port written out, cdn.example.org_443. Escapes are decoded
    // before the check: from cache/uploads, the two %2e%2e steps would climb to dataDir and end in
    // its cookies folder, so that row is refused. An encoded slash, backslash or zero byte is
    // refused too.
    const Case cases[] = {
        {"https://api.example.com/uploads/outlet/a.jpg", cache + "/uploads/outlet/a.jpg"},
        {"http://API.example.com:443/uploads/outlet/a.jpg?size=2#top", cache + "/uploads/outlet/a.jpg"},
        {"https://api.example.com//uploads/./outlet/a.jpg", cache + "/uploads/outlet/a.jpg"},
        {"https://api.example.com/uploads/outlet/a%20b.jpg", cache + "/uploads/outlet/a b.jpg"},
        {"https://cdn.example.org/img/a.png", dataDir + "/cache-hosts/cdn.example.org_443/img/a.png"},
        {"https://api.example.com/../../etc/passwd", ""},
        {"https://api.example.com/uploads/%2e%2e/%2E%2E/cookies/x.r", ""},
        {"https://api.example.com/uploads/..%2f..%2fx", ""},
        {"https://api.example.com/uploads/a%5cb", ""},
        {"https://api.example.com/uploads/a%00b", ""},
        {"https://api.example.com/", ""},
        {"ftp://api.example.com/uploads/a.jpg", ""},
        {"/etc/hostname", ""},
        {dataDir + "/no-such-photo.jpg", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Names the address in a failure message, since all the rows share the same checks.
        SCOPED_TRACE(c.url);
        auto location = CachePath::Resolve(c.url, base, dataDir);
        if (c.expected.empty()) {
            EXPECT_FALSE(location);
            continue;
        }
        // A refused address has no value to read, so the test has to stop here before value() is
        // used.
        ASSERT_TRUE(location) << location.error();
        EXPECT_EQ(location.value().localPath, c.expected);
        EXPECT_EQ(location.value().localDir, fs::path(c.expected).parent_path().string());
        EXPECT_FALSE(location.value().isLocalFile);
    }
}

TEST_F(CachePathTest, LocalFilesCountOnlyInsideTheDataDirectory) {
    const std::string photo = dataDir + "/photos/Toko_sales1.jpg";
    // The file has to exist before it is resolved: the table above expects a path inside the data
    // directory with no file behind it to be refused.
    WriteRaw(photo, "jpeg");
    auto inside = CachePath::Resolve(photo, "https://api.example.com", dataDir);
    ASSERT_TRUE(inside) << inside.error();
    EXPECT_TRUE(inside.value().isLocalFile);
    EXPECT_EQ(inside.value().localPath, photo);

    // A link inside the data directory that leads out of it is outside.
    fs::create_symlink("/etc/hostname", dataDir + "/escape.jpg");
    // The link's own path lies inside the data directory, so comparing the path text alone would
    // accept it; the target has to decide.
    EXPECT_FALSE(CachePath::Resolve(dataDir + "/escape.jpg", "https://api.example.com", dataDir));
}

class FileLoaderTest : public net_test::RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        image = &engine::GameObject::Create("Photo").AddComponent<engine::ui::Image>();
        reports.clear();
    }
    std::string Url(const std::string& path) const { return std::string(kBase) + path; }
    std::string CacheFile(const std::string& path) const { return dataDir + "/cache" + path; }
    // Calls Load and records each report.
    void Load(const std::string& url) {
        // A list instead of a flag shows a missing, repeated or wrong report alike. The callback
        // holds `this`, so it must not run after the fixture is gone.
        FileLoader::Instance().Load(url, image, [this](bool success) { reports.push_back(success); });
    }

    engine::Ref<engine::ui::Image> image;
    std::vector<bool> reports;
};

TEST_F(FileLoaderTest, ADownloadFillsTheImageAndTheCacheAndTheNextLoadMakesNoRequest) {
    Load(Url("/uploads/outlet/a.png"));
    Frames(2);
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_EQ(http->sent[0].request.method, "GET");
    EXPECT_EQ(http->sent[0].request.url, Url("/uploads/outlet/a.png"));
    http->Answer(0, 200, kPng);
    Frames(3);
    EXPECT_EQ(reports, std::vector<bool>{true});
    ASSERT_TRUE(image->sprite.texture);
    EXPECT_EQ(image->sprite.texture->width, 2);
    EXPECT_EQ(image->sprite.texture->height, 1);
    EXPECT_EQ(image->sprite.pixelsPerUnit, FileLoader::kPixelsPerUnit);
    EXPECT_EQ(ReadRaw(CacheFile("/uploads/outlet/a.png")), kPng);
    EXPECT_FALSE(ShownPopup().shown);

    // Emptying the sprite first proves that the second load fills the image again from the cached
    // file.
    image->SetSprite({});
    Load(Url("/uploads/outlet/a.png"));
    // Checked before another frame runs, so a cache hit has to call back inside Load itself,
    // unlike a download.
    EXPECT_EQ(reports, (std::vector<bool>{true, true})) << "a cache hit reports at once";
    EXPECT_TRUE(image->sprite.texture);
    Frames(3);
    EXPECT_EQ(http->sent.size(), 1u);
}

// One way for a download to fail. A 200 with an empty body counts as a failure just as a 404 does.
struct LoadFailure {
    const char* what;
    long status;  // 0: no answer at all
    std::string body;
};

class LoadFailureTest : public FileLoaderTest, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(LoadFailureTest, FailuresReportFalseLeaveNoFileAndShowNoPopup) {
    const LoadFailure& c = GetParam();
    // Drops messages of earlier tests, so the log checks below can only match what this load
    // writes.
    engine::Log::ClearRecent();
    // The query serves two checks: the cache file is looked for as plain b.png, and the token must
    // not turn up in the log.
    Load(Url("/uploads/outlet/b.png?token=SECRET123"));
    Frames(2);
    ASSERT_EQ(http->sent.size(), 1u);
    if (c.status == 0)
        http->Fail(0, "Couldn't connect to server");
    else
        http->Answer(0, c.status, c.body);
    // Long enough for a popup to have appeared, which gives the check for its absence some weight.
    Frames(40);
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_FALSE(fs::exists(CacheFile("/uploads/outlet/b.png")));
    EXPECT_FALSE(ShownPopup().shown);
    EXPECT_TRUE(engine::Log::Contains("Failed to load image!"));
    EXPECT_TRUE(engine::Log::Contains("Download Error"));
    EXPECT_FALSE(engine::Log::Contains("SECRET123")) << "queries never reach the log";
}

// Test names may hold only letters, digits and underscores, and these labels contain spaces, so
// they pass through CaseName first.
INSTANTIATE_TEST_SUITE_P(Failures, LoadFailureTest,
                         ::testing::Values(LoadFailure{"not found", 404, "missing"},
                                           LoadFailure{"no bytes", 200, ""},
                                           LoadFailure{"no connection", 0, ""}),
                         [](const auto& info) { return testing_support::CaseName(info.param.what); });

TEST_F(FileLoaderTest, ARequestThatTimesOutStillReports) {
    Load(Url("/uploads/outlet/slow.png"));
    Frames(2);
    ASSERT_EQ(http->sent.size(), 1u);
    // The request is neither answered nor failed; 22 * 60 = 1320 frames pass instead, and exactly
    // one false report must come out of the wait.
    Frames(22 * 60);
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(FileLoaderTest, RefusedLocalAndEmptyAddressesNeverDownload) {
    Load(Url("/uploads/%2e%2e/%2e%2e/cookies/secret.r"));
    // No frame has run since Load, so a refusal reports at once, as a cache hit does.
    EXPECT_EQ(reports, std::vector<bool>{false});
    Load("/etc/hostname");
    EXPECT_EQ(reports, (std::vector<bool>{false, false}));
    // Checked before the local photo below fills the image, as nothing could be told from it
    // afterwards.
    EXPECT_FALSE(image->sprite.texture);

    WriteRaw(dataDir + "/photo.png", kPng);
    Load(dataDir + "/photo.png");
    EXPECT_EQ(reports, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(image->sprite.texture);

    // The count stays at three: an empty address is neither a success nor a failure, so a caller
    // must not wait for its callback.
    Load("");
    Frames(3);
    EXPECT_EQ(reports.size(), 3u) << "an empty address never calls back";
    EXPECT_TRUE(http->sent.empty());
}

TEST_F(FileLoaderTest, SaveDownloadsOnlyWhatIsNotCached) {
    FileLoader& loader = FileLoader::Instance();
    const std::string url = Url("/uploads/agreement/user_agreement.txt");
    // The result says whether a download was started, not whether the file is available: true
    // here, false below both for a cached file and for a refused address. The callback may be
    // null.
    EXPECT_TRUE(loader.Save(url, nullptr));
    Frames(2);
    ASSERT_EQ(http->sent.size(), 1u);
    http->Answer(0, 200, "Terms, version 2");
    Frames(3);
    EXPECT_EQ(ReadRaw(CacheFile("/uploads/agreement/user_agreement.txt")), "Terms, version 2");

    EXPECT_FALSE(loader.Save(url, nullptr)) << "a cached file needs no routine";
    Frames(3);
    EXPECT_EQ(http->sent.size(), 1u);
    EXPECT_FALSE(loader.Save(Url("/../escape.txt"), nullptr));
    WriteRaw(dataDir + "/photo.png", "taken");
    // The path names an existing local file, so the three bytes must be turned away and the old
    // content "taken" must remain.
    EXPECT_FALSE(FileLoader::SaveToLocal(dataDir + "/photo.png", {1, 2, 3}))
        << "local files are never written";
    EXPECT_EQ(ReadRaw(dataDir + "/photo.png"), "taken");
}

}  // namespace
