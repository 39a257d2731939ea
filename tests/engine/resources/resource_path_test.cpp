/*
 * Checks that resource names cannot reach files outside the resource root. Two layers are tested:
 * a pure text check of the path, driven by a table, and real loading from a temporary folder. The
 * second is needed because links can lead outside under a name whose text is acceptable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/resource_path.h"
#include "engine/resources/resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct PathCase {
    std::string path;
    std::string reasonPart;  // empty: accepted
};

class ResourcePathCheck : public ::testing::TestWithParam<PathCase> {};

// CheckResourcePath returns an empty string for an accepted path and otherwise the reason, of
// which the table gives a part.
TEST_P(ResourcePathCheck, RefusesWhatCouldLeaveTheRoot) {
    const PathCase& c = GetParam();
    std::string why = CheckResourcePath(c.path);
    if (c.reasonPart.empty()) {
        EXPECT_EQ(why, "") << c.path;
    } else {
        EXPECT_NE(why.find(c.reasonPart), std::string::npos) << "path '" << c.path << "' gave: " << why;
    }
}

// The NUL case passes an explicit length of 5, since a plain literal would end at the NUL and test
// the accepted name "Map". The two bytes after "Map/" are a non-ASCII letter in UTF-8, refused
// like other characters outside the permitted set.
INSTANTIATE_TEST_SUITE_P(
    Table, ResourcePathCheck,
    ::testing::Values(PathCase{"Map/Level_12", ""}, PathCase{"MapItems/Rock", ""}, PathCase{"a b/c-d.e", ""},
                      PathCase{"", "empty"}, PathCase{"../secret", ".."}, PathCase{"Map/../../etc/passwd", ".."},
                      PathCase{"Map/..", ".."}, PathCase{"/etc/passwd", "absolute"},
                      PathCase{"MapItems\\..\\x", "backslash"}, PathCase{"C:/Windows", "colon"},
                      PathCase{"MapItems/Ro:ck", "colon"}, PathCase{std::string("Map\0x", 5), "NUL"},
                      PathCase{"Map//Level", "empty segment"}, PathCase{"./Map", "'.'"}, PathCase{".hidden", "'.'"},
                      PathCase{"Map/Level~1", "character"}, PathCase{"Map/\xc3\xa9", "character"},
                      PathCase{std::string(300, 'a'), "longer"}));

struct ResourceRoot : ::testing::Test {
    fs::path base;
    fs::path root;
    void SetUp() override {
        // The test's name is part of the folder name, so tests in this fixture do not share files.
        // Leftovers of an earlier run are removed first.
        base = fs::temp_directory_path() / ("flickmoor_res_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        root = base / "assets";
        fs::create_directories(root / "Map");
        Write(root / "Map" / "Level_json_0.json", "{\"dynamicObjectDatas\": []}");
        // Lies beside the root, not in it. The escape tests need a target that exists, so that a
        // refusal cannot be mistaken for a missing file.
        Write(base / "outside.json", "secret");
    }
    void TearDown() override { fs::remove_all(base); }
    static void Write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
};

TEST_F(ResourceRoot, LoadsTextsUnderTheRootAndNamesMissingOnes) {
    Resources res(root);
    // Names are given without an extension; the loader finds Level_json_0.json.
    auto text = res.LoadText("Map/Level_json_0");
    ASSERT_TRUE(text) << text.Error();
    EXPECT_EQ(text.Value(), "{\"dynamicObjectDatas\": []}");
    auto missing = res.LoadText("Map/Level_json_99");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("Map/Level_json_99"), std::string::npos);
    EXPECT_NE(missing.Error().find("not found"), std::string::npos);
}

TEST_F(ResourceRoot, RefusesClimbingOutEvenToAFileThatExists) {
    Resources res(root);
    auto r = res.LoadText("../outside");
    ASSERT_FALSE(r);
    EXPECT_NE(r.Error().find(".."), std::string::npos);
}

TEST_F(ResourceRoot, RefusesALinkThatPointsOutsideTheRoot) {
    std::error_code ec;
    // Both names pass the text check, so only following the links to their real location can
    // reveal the escape. One link is the file itself, the other a folder on the way to it.
    fs::create_symlink(base / "outside.json", root / "Map" / "Sneaky.json", ec);
    fs::create_directory_symlink(base, root / "Up", ec);
    // Some systems or accounts do not permit creating links; the test is then skipped instead of
    // failing.
    if (ec) GTEST_SKIP() << "no symbolic links here";
    Resources res(root);
    auto viaFile = res.LoadText("Map/Sneaky");
    ASSERT_FALSE(viaFile);
    EXPECT_NE(viaFile.Error().find("outside"), std::string::npos);
    auto viaDir = res.LoadText("Up/outside");
    ASSERT_FALSE(viaDir);
    EXPECT_NE(viaDir.Error().find("outside"), std::string::npos);
}

TEST_F(ResourceRoot, ADirectoryIsNotAResource) {
    // The folder carries the .json ending so that the loader's lookup for "Dir" does find an entry
    // and must reject it for its kind.
    fs::create_directories(root / "Dir.json");
    Resources res(root);
    EXPECT_FALSE(res.LoadText("Dir"));
}

}  // namespace
