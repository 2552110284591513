/*
 * Drives ShareManager on the desktop and judges it by what lands on disk and by what the opener
 * records. Sharing writes one share file that is overwritten by each share, then hands its path to
 * the opener. Saving writes the same file, then copies it into the gallery under a dated name. The
 * tests use solid red and blue pictures, so the first pixel of a file tells which picture it
 * holds. The lower tests go past ShareManager to check NativePlugin, GalleryFolder and the
 * PermissionsPopup text directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "DesktopPluginFixture.h"
#include "engine/native/GalleryFolder.h"
#include "engine/native/NativeClasses.h"
#include "engine/native/NativePlugin.h"
#include "engine/render/PngCodec.h"
#include "share/PermissionsPopup.h"
#include "share/ShareManager.h"

namespace tessera::testing {
namespace {

// Both colours are opaque, so neither can equal the transparent black that FirstPixel returns when
// it finds no picture.
constexpr Color32 kRed{200, 40, 40, 255};
constexpr Color32 kBlue{30, 60, 200, 255};
// 2024-06-15 12:30:00 UTC, the fixture's clock.
const std::string kDate = "2024-06-15_12-30-00";

// A file that cannot be opened reads as no bytes, so a missing file shows up as a failed
// comparison, not as an exception.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Color32 FirstPixel(const std::filesystem::path& file) {
    const auto bytes = ReadBytes(file);
    const auto decoded = PngCodec::Decode(bytes);
    return decoded && !decoded->pixels.empty() ? decoded->pixels.front() : Color32{0, 0, 0, 0};
}

class ShareManagerTest : public DesktopPluginFixture {
protected:
    ShareManagerTest() {
        share = platform.GetScene().CreateObject("share")->AddComponent<ShareManager>();
    }

    // The callback writes to a local by reference, so it has to run before SaveImageToPhotos
    // returns. If it has not run, the result stays empty and matches neither true nor false, so an
    // unanswered save fails the test too.
    std::optional<bool> Save(const Texture2D& image, const std::string& pictureId) {
        std::optional<bool> result;
        share->SaveImageToPhotos(
            image, [&](bool saved) { result = saved; }, pictureId);
        return result;
    }

    ShareManager* share = nullptr;
};

TEST_F(ShareManagerTest, ShareToOtherOpensTheShareFileWhichEveryShareReplaces) {
    ASSERT_TRUE(share->ShareToOther(Image(kRed)));
    EXPECT_EQ(Opened(), ShareManager::ShareImagePath().string() + "\n");
    EXPECT_EQ(ShareManager::ShareImagePath(), data / "images" / "share_image.png");
    // Removes the record of the first opening, so the next check can be met only by the second
    // one.
    std::filesystem::remove(bin / "opened");

    ASSERT_TRUE(share->ShareToOther(Image(kBlue)));
    EXPECT_EQ(Opened(), ShareManager::ShareImagePath().string() + "\n");
    EXPECT_EQ(FirstPixel(ShareManager::ShareImagePath()), kBlue);
    // One entry in the folder shows that the second share replaced the first file and left no
    // temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data / "images"), {}), 1);
}

// A process that has ended but was never waited for stays in the process table as a zombie.
bool ProcessGone(pid_t pid) {
    // The opener may be collected a little after it ends, so this polls every 10 ms and gives up
    // after 5 s.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::filesystem::exists("/proc/" + std::to_string(pid)) &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The loop also ends on the time limit, so the process is looked up once more to tell the two
    // endings apart.
    return !std::filesystem::exists("/proc/" + std::to_string(pid));
}

TEST_F(ShareManagerTest, TheOpenerIsCollectedOnceItEnds) {
    ASSERT_TRUE(share->ShareToOther(Image(kRed)));
    // The pid is read only after the opener is known to have run, because std::stoi throws on text
    // that holds no number.
    ASSERT_FALSE(Opened().empty());
    const pid_t opener = std::stoi(bin.Read("opener.pid"));

    EXPECT_TRUE(ProcessGone(opener)) << "the ended opener is left as a zombie";
}

TEST_F(ShareManagerTest, SocialAppsAreNotInstalledOnTheDesktop) {
    EXPECT_EQ(share->ShareToInstagram(Image(kRed)), ShareResult::AppNotInstalled);
    EXPECT_EQ(share->ShareToTwitter(Image(kRed)), ShareResult::AppNotInstalled);
    EXPECT_EQ(FirstPixel(ShareManager::ShareImagePath()), kRed) << "the file is written first";
}

// The fixture's clock stands still, so both saves ask for the same dated name. The second gets
// "-2" before the extension, and the first file keeps its red picture.
TEST_F(ShareManagerTest, SavingCopiesIntoTheGalleryUnderANewNameEachTime) {
    EXPECT_EQ(Save(Image(kRed), "cat01"), true);
    EXPECT_EQ(Save(Image(kBlue), "cat01"), true);

    const auto first = Gallery() / ("cat01_" + kDate + ".png");
    const auto second = Gallery() / ("cat01_" + kDate + "-2.png");
    EXPECT_EQ(FirstPixel(first), kRed) << "an earlier picture is never overwritten";
    EXPECT_EQ(FirstPixel(second), kBlue);
    // The gallery picture is a byte-for-byte copy of the share file, which holds the blue picture
    // after the second save.
    EXPECT_EQ(ReadBytes(second), ReadBytes(ShareManager::ShareImagePath()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Gallery()), {}), 2)
        << "no temporary file is left behind";
}

TEST_F(ShareManagerTest, SavingWithoutPermissionWritesNothing) {
    // Puts a red share file in place first. If the refused save wrote its blue picture before
    // asking for permission, the last check would find blue.
    ASSERT_TRUE(share->ShareToOther(Image(kRed)));
    // A file where the folder should be: the gallery cannot be made or written.
    pictures.Write("Tessera", "not a folder");

    EXPECT_FALSE(NativePlugin::HasStoragePermission());
    EXPECT_EQ(Save(Image(kBlue), "cat01"), false);
    EXPECT_EQ(FirstPixel(ShareManager::ShareImagePath()), kRed);
}

// A failed write is answered before the app is looked for: the social shares return NotShared
// here, but AppNotInstalled when the file can be written.
TEST_F(ShareManagerTest, AShareFileThatCannotBeWrittenIsReportedAsAFailure) {
    LogCapture log;
    // A file where the images folder should be.
    data.Write("images", "not a folder");

    EXPECT_FALSE(share->ShareToOther(Image(kRed)));
    EXPECT_EQ(share->ShareToInstagram(Image(kRed)), ShareResult::NotShared);
    EXPECT_EQ(share->ShareToTwitter(Image(kRed)), ShareResult::NotShared);
    EXPECT_EQ(Save(Image(kRed), "cat01"), false);
    // No opening is expected, so there is nothing to wait for.
    EXPECT_EQ(Opened(std::chrono::seconds(0)), "");
    EXPECT_FALSE(std::filesystem::exists(Gallery() / ("cat01_" + kDate + ".png")));
    EXPECT_FALSE(log.Messages(LogType::Error).empty());
}

// A set gallery name goes before the picture id with an underscore, giving "Tessera_cat01_" and
// the date. The other tests leave the setting alone and their names start at the id.
TEST_F(ShareManagerTest, GalleryNameJoinsTheSettingAndThePictureId) {
    share->androidGallaryImageName = "Tessera";
    EXPECT_EQ(Save(Image(kRed), "cat01"), true);
    EXPECT_TRUE(std::filesystem::exists(Gallery() / ("Tessera_cat01_" + kDate + ".png")));
}

TEST_F(ShareManagerTest, PluginSwitchedOffReportsItselfMissing) {
    LogCapture log;
    Keep(NativeClasses::DisableVariable, "1");

    EXPECT_FALSE(NativePlugin::IsPluginAvailable());
    EXPECT_TRUE(log.Contains(LogType::Error, "[NativePlugin] SharePlugin has not been imported."));
    EXPECT_FALSE(share->ShareToOther(Image(kRed)));
    EXPECT_EQ(Save(Image(kRed), "cat01"), false);
    // The value counts, not just the presence of the variable: "0" leaves the plugin on. It is
    // also read afresh, since the answer changes within one run.
    Keep(NativeClasses::DisableVariable, "0");
    EXPECT_TRUE(NativePlugin::IsPluginAvailable());
}

TEST_F(ShareManagerTest, OpenerGetsAPathFullOfShellCharactersAsOneArgument) {
    // If a shell read this path it would run touch, end the command at the semicolon and split the
    // rest at the spaces. The opener must record the path whole, and no "injected" file may appear
    // in the data folder or the working directory.
    const std::filesystem::path odd = data / "$(touch injected); a b.png";
    std::ofstream(odd) << "png";
    ASSERT_TRUE(NativePlugin::ShareToOther(odd.string()));
    EXPECT_EQ(Opened(), odd.string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(data / "injected"));
    EXPECT_FALSE(std::filesystem::exists("injected"));
}

TEST_F(ShareManagerTest, GalleryFallsBackToPicturesInHome) {
    // A relative XDG_PICTURES_DIR is not used, so the path falls back to Pictures in the home
    // folder. The permission check then leaves that folder in place.
    Keep("XDG_PICTURES_DIR", "relative/pictures");
    EXPECT_EQ(GalleryFolder::Path(), home / "Pictures" / "Tessera");
    EXPECT_TRUE(NativePlugin::HasStoragePermission());
    EXPECT_TRUE(std::filesystem::is_directory(home / "Pictures" / "Tessera"));
}

// One gallery name to build. The expected stem is the part before the underscore, date and
// extension, which are the same in every case.
struct NameCase {
    const char* name;
    const char* pictureName;
    const char* expectedStem;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure, not the
// raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class GalleryFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(GalleryFileNameTest, KeepsOnlySafeCharacters) {
    // The same instant as kDate, given as seconds since the epoch.
    const UtcTime time{std::chrono::seconds(1718454600)};
    EXPECT_EQ(GalleryFolder::FileName(GetParam().pictureName, time),
              std::string(GetParam().expectedStem) + "_" + kDate + ".png");
}

// Dots, slashes, spaces and line breaks are dropped, so "../../etc/passwd" becomes "etcpasswd" and
// cannot leave the folder. An empty name becomes "picture", a leading dash gets "picture_" in
// front so that the file name cannot pass for an option, and a long name is cut. Case names become
// part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GalleryFileNameTest,
    ::testing::Values(
        NameCase{"PlainId", "cat01", "cat01"},
        NameCase{"PathOutOfTheFolder", "../../etc/passwd", "etcpasswd"},
        NameCase{"Empty", "", "picture"}, NameCase{"LeadingDash", "-rf", "picture_-rf"},
        NameCase{"Spaces", "my cat\n01", "mycat01"},
        NameCase{"Long",
                 "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                 "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST(PermissionsPopupTest, MessageNamesThePermission) {
    EXPECT_EQ(PermissionsPopup::Message("Storage"),
              "The required permission has not been granted to this application.\n\nPlease open "
              "your device settings and give this application the required Storage permission. "
              "Thank you!");
}

}  // namespace
}  // namespace tessera::testing
