/*
 * Pins down what ParseBoundedJson accepts and how it refuses. Accepted text is compared with what
 * nlohmann::json::parse makes of it, first a real course file and then a literal with awkward
 * values. Refused text comes from a table of Refusal rows, each run as its own test under its own
 * limits, where the result must test false and its error must contain the expected wording.
 */
#include "engine/resources/bounded_json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

// A file that can't be opened gives an empty string, which the caller's ASSERT_FALSE turns into a
// failure.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(BoundedJson, ReadsAShippedCourseExactlyAsTheLibraryDoes) {
    const std::string text = ReadFile(std::string(FLICKMOOR_ASSETS_DIR) + "/Map/Level_6.json");
    ASSERT_FALSE(text.empty());
    auto doc = ParseBoundedJson(text);
    ASSERT_TRUE(doc) << doc.Error();
    EXPECT_EQ(doc.Value(), nlohmann::json::parse(text));
}

TEST(BoundedJson, KeepsTypesOrderAndTheLastOfARepeatedKey) {
    auto doc = ParseBoundedJson(R"({"a": [1, -2, 3.5, "x", true, null, {}], "b": {"c": []}, "a2": 18446744073709551615, "k": 1, "k": 2})");
    ASSERT_TRUE(doc) << doc.Error();
    EXPECT_EQ(doc.Value(), nlohmann::json::parse(R"({"a": [1, -2, 3.5, "x", true, null, {}], "b": {"c": []},
        "a2": 18446744073709551615, "k": 2})"));
    // The number is 2^64 - 1, too large for a signed 64-bit integer, so it must be kept as
    // unsigned.
    EXPECT_TRUE(doc.Value()["a2"].is_number_unsigned());
}

struct Refusal {
    const char* name;
    std::string text;
    JsonLimits limits;
    const char* reason;
};

class BoundedJsonRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(BoundedJsonRefuses, WithTheReason) {
    auto doc = ParseBoundedJson(GetParam().text, GetParam().limits);
    ASSERT_FALSE(doc);
    EXPECT_NE(doc.Error().find(GetParam().reason), std::string::npos) << doc.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoundedJsonRefuses,
    ::testing::Values(
        // 8 MiB of '[' used to be built in full (hundreds of MB) before anything looked at it.
        Refusal{"deepLists", std::string(8u << 20, '['), {}, "nested deeper than 100"},
        Refusal{"deepObjects", [] {
                    std::string s;
                    // These objects are never closed, so the text is malformed too, yet the depth
                    // must be the reason given.
                    for (int i = 0; i < 200; ++i) s += "{\"a\":";
                    return s;
                }(), {}, "nested deeper"},
        Refusal{"manyEmptyLists", "[" + [] {
                    std::string s = "[]";
                    // Makes 300001 lists in all, only two levels deep, so the count is what goes
                    // over.
                    for (int i = 0; i < 300000; ++i) s += ",[]";
                    return s;
                }() + "]", {}, "more than 250000 values"},
        Refusal{"tooBig", std::string(1000, ' ') + "1", {.maxBytes = 100}, "larger than 100 bytes"},
        Refusal{"truncated", R"({"a": [1, 2)", {}, "malformed JSON"},
        Refusal{"trailingText", R"({} x)", {}, "malformed JSON"},
        Refusal{"empty", "", {}, "malformed JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
