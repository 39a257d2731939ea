// Where the window asks for SDL's software renderer: only where OpenGL could only run on the
// processor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_video.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the device folder: a temporary directory with one small file per node name,
// deleted with the object. Passing its root to SoftwareGlLikely keeps the machine's own GPU out of
// the result.
struct FakeDev {
    fs::path root;
    explicit FakeDev(const std::vector<std::string>& nodes) {
        // The test's name is in the path so that two tests running side by side do not share a
        // folder.
        root = fs::temp_directory_path() / ("flickmoor-dev-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Nodes left by a run that stopped before the destructor would change the answer.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const std::string& n : nodes) {
            fs::create_directories((root / n).parent_path());
            std::ofstream(root / n).put('\0');
        }
    }
    ~FakeDev() { fs::remove_all(root); }
};

struct Case {
    std::vector<std::string> nodes;
    bool software;
};

TEST(SoftwareGlLikely, FollowsTheGpuDeviceNodes) {
#if !defined(__linux__) || defined(__ANDROID__)
    GTEST_SKIP() << "GPU device nodes are a desktop Linux matter";
#endif
    ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
    // A lone nvidiactl does not count as a GPU, whereas the numbered nvidia0 does.
    const Case cases[] = {
        {{}, true},
        {{"dri/by-path/pci-0000:00:02.0-card"}, true},  // a folder name is not a device
        {{"dri/renderD128"}, false},
        {{"dri/card0"}, false},
        {{"nvidia0"}, false},
        {{"nvidiactl"}, true},
    };
    for (const Case& c : cases) {
        // The cases reuse one path, so each folder must be gone before the next is built.
        FakeDev dev(c.nodes);
        EXPECT_EQ(engine::SoftwareGlLikely(dev.root), c.software) << (c.nodes.empty() ? "no nodes" : c.nodes.front());
    }
}

TEST(SoftwareGlLikely, ForcedSoftwareGlWinsOverAGpu) {
#if !defined(__linux__) || defined(__ANDROID__)
    GTEST_SKIP() << "GPU device nodes are a desktop Linux matter";
#endif
    FakeDev dev({"dri/renderD128"});
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    EXPECT_TRUE(engine::SoftwareGlLikely(dev.root));
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "0", 1);
    // The value counts, not just the variable's presence: with 0 the GPU node decides again.
    EXPECT_FALSE(engine::SoftwareGlLikely(dev.root));
    ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
}

}  // namespace
