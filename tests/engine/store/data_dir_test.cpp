/*
 * Checks DefaultDataDir() against a table of environment settings. For each row, two scoped
 * overrides change XDG_DATA_HOME and HOME for the whole test process, the function runs while both
 * are in force, and the old values return before the next row starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/data_dir.h"

namespace engine {
namespace {

// Sets or clears one variable for the scope of a case and puts the old value back.
class EnvOverride {
public:
    EnvOverride(const char* name, const std::optional<std::string>& value) : name(name) {
        // Copied into a string before the change, because setenv and unsetenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) previous = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    // Held as a bare pointer, so the name must outlive this object; the string literals passed
    // below do.
    const char* name;
    std::optional<std::string> previous;
};

TEST(DefaultDataDirTest, FollowsTheXdgRulesThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, and an empty HOME does too.
    const std::vector<Case> cases = {
        {"/data/xdg", "/home/ann", "/data/xdg/flickmoor"},
        {"/data/xdg", std::nullopt, "/data/xdg/flickmoor"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/flickmoor"},
        {"", "/home/ann", "/home/ann/.local/share/flickmoor"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/flickmoor"},
        {std::nullopt, std::nullopt, "./flickmoor-data"},
        {"", "", "./flickmoor-data"},
    };
    for (const auto& c : cases) {
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expected))
            << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
    }
}

}  // namespace
}  // namespace engine
