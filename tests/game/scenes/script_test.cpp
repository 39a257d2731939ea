/*
 * Checks the script parser and the command line parser by calling them directly, without starting
 * the game. ParseScript turns lines of JSON into actions ordered by time, LoadScript does the same
 * from a file, and ParseAppOptions turns arguments into options. Failures come back as values: a
 * script gives an error text and no actions, a command line gives no options but an exit code and
 * a message.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "game/scenes/app_options.h"
#include "game/scenes/script.h"

using namespace game;

namespace {

// The shot at 2 s is written first but must come out third, behind the two actions at 0.5 s. Those
// two share a time, so the sort has to be stable. Seven actions from nine lines shows that the
// blank line and the comment were dropped.
TEST(ScriptTest, ParsesEveryActionAndSortsByTime) {
    auto sp = ParseScript(
        "{\"t\": 2, \"do\": \"shot\", \"dx\": -1.5, \"dy\": 0.25}\n"
        "\n"
        "# comment lines and blank lines are skipped\n"
        "{\"t\": 0.5, \"do\": \"down\", \"x\": 10, \"y\": 20, \"device\": \"mouse\"}\n"
        "{\"t\": 0.5, \"do\": \"move\", \"x\": 1, \"y\": 2, \"world\": true}\n"
        "{\"t\": 3, \"do\": \"click\", \"target\": \"PauseButton\"}\n"
        "{\"t\": 4, \"do\": \"key\", \"key\": \"LeftArrow\"}\n"
        "{\"t\": 5, \"do\": \"app\", \"state\": \"pause\"}\n"
        "{\"t\": 6, \"do\": \"ad\", \"result\": \"skip\"}\n");
    ASSERT_EQ(sp.error, "");
    ASSERT_EQ(sp.actions.size(), 7u);
    EXPECT_EQ(sp.actions[0].kind, ScriptActionKind::Down);
    EXPECT_TRUE(sp.actions[0].mouse);
    EXPECT_EQ(sp.actions[1].kind, ScriptActionKind::Move);  // same time: file order kept
    EXPECT_TRUE(sp.actions[1].world);
    EXPECT_EQ(sp.actions[2].kind, ScriptActionKind::Shot);
    EXPECT_FLOAT_EQ(sp.actions[2].offset.x, -1.5f);
    EXPECT_EQ(sp.actions[3].text, "PauseButton");
    EXPECT_EQ(sp.actions[6].kind, ScriptActionKind::Ad);
}

TEST(ScriptTest, RejectsMalformedLinesNamingTheLine) {
    // The second field is a fragment the error must contain. For a wrong app state or ad result it
    // is a word that would have been accepted, so the message has to tell the choices.
    struct Case { const char* line; const char* expect; };
    Case cases[] = {
        {"not json", "not valid JSON"},
        {"[1,2]", "JSON object"},
        {"{\"do\": \"down\", \"x\": 1, \"y\": 1}", "\"t\""},
        {"{\"t\": -1, \"do\": \"up\", \"x\": 1, \"y\": 1}", "\"t\""},
        {"{\"t\": 1, \"do\": \"fly\"}", "unknown action"},
        {"{\"t\": 1, \"do\": \"down\", \"x\": \"a\", \"y\": 1}", "\"x\""},
        {"{\"t\": 1, \"do\": \"shot\", \"dx\": 1}", "\"dy\""},
        {"{\"t\": 1, \"do\": \"key\", \"key\": \"Hyper\"}", "unknown key"},
        {"{\"t\": 1, \"do\": \"app\", \"state\": \"sleep\"}", "pause"},
        {"{\"t\": 1, \"do\": \"ad\", \"result\": \"maybe\"}", "complete"},
        {"{\"t\": 1, \"do\": \"down\", \"x\": 1, \"y\": 1, \"device\": \"pen\"}", "device"},
        {"{\"t\": 1e308, \"do\": \"up\", \"x\": 1, \"y\": 1}", "\"t\""},
    };
    for (auto& c : cases) {
        auto sp = ParseScript(std::string("{\"t\": 0, \"do\": \"key\", \"key\": \"Space\"}\n") + c.line + "\n");
        EXPECT_NE(sp.error.find("line 2"), std::string::npos) << c.line << " -> " << sp.error;
        EXPECT_NE(sp.error.find(c.expect), std::string::npos) << c.line << " -> " << sp.error;
        EXPECT_TRUE(sp.actions.empty());
    }
}

TEST(ScriptTest, RefusesHugeLinesAndFilesWithoutReadingThemWhole) {
    // A line of a script is a few dozen characters; one of megabytes is refused by its length.
    const std::string padded = "{\"t\": 1, \"do\": \"key\", \"key\": \"Space\", \"pad\": \"" + std::string(5000, 'x') + "\"}";
    // The padded line is valid JSON, so only its length, over 5000 characters against 4096, can be
    // the reason to refuse it.
    auto sp = ParseScript("{\"t\": 0, \"do\": \"key\", \"key\": \"Space\"}\n" + padded + "\n");
    EXPECT_NE(sp.error.find("line 2: longer than 4096"), std::string::npos) << sp.error;
    // At 1000 characters this passes the length limit and reaches the JSON parser, where deep
    // unclosed nesting has to end in an ordinary error.
    sp = ParseScript(std::string(1000, '[') + "\n");
    EXPECT_NE(sp.error.find("not valid JSON"), std::string::npos) << sp.error;

    const std::string path = ::testing::TempDir() + "flickmoor-huge-script.jsonl";
    {
        // The inner block closes the stream, so the file is fully written before LoadScript opens
        // it.
        std::ofstream out(path, std::ios::binary);
        const std::string line = "{\"t\": 0, \"do\": \"key\", \"key\": \"Space\"}\n";
        // Stops at the first total above the limit, at most one line over. Every line is valid, so
        // the size alone must cause the refusal.
        for (std::size_t written = 0; written <= MAX_SCRIPT_BYTES; written += line.size()) out << line;
    }
    sp = LoadScript(path);
    EXPECT_NE(sp.error.find("larger than 16 MiB"), std::string::npos) << sp.error;
    EXPECT_TRUE(sp.actions.empty());
    // EXPECT lets the test continue after a failure, so the file is removed either way; an ASSERT
    // above would leave it behind.
    std::remove(path.c_str());
    // The last line needs no newline.
    sp = ParseScript("{\"t\": 2, \"do\": \"key\", \"key\": \"Space\"}");
    ASSERT_EQ(sp.actions.size(), 1u) << sp.error;
    EXPECT_EQ(sp.actions[0].t, 2);
}

// Builds an argv as main would get it, program name first. The arguments are taken by value
// because argv needs writable characters. They are gone once this returns, so a ParseResult must
// not keep pointers into them.
ParseResult Parse(std::vector<std::string> args) {
    std::vector<char*> argv;
    static std::string name = "flickmoor";
    argv.push_back(name.data());
    for (auto& a : args) argv.push_back(a.data());
    return ParseAppOptions(static_cast<int>(argv.size()), argv.data(), "assets");
}

TEST(AppOptionsTest, BadArgumentsExitWithTwoAndOneLine) {
    // Every list needs at least one entry, as args[0] labels the failures. Among the cases are a
    // chapter without a level, a screen without a height, one of zero width, and a screenshot
    // without the colon between time and file.
    std::vector<std::vector<std::string>> bad = {
        {"--scene", "Menu"},           {"--chapter", "16", "--level", "0"}, {"--chapter", "0", "--level", "10"},
        {"--chapter", "2"},            {"--screen", "800"},                 {"--screen", "0x600"},
        {"--screenshot", "abc"},       {"--environment", "Moon"},           {"--script", "/no/such/file"},
        {"--seconds", "-3"},           {"--bogus"},
    };
    for (auto& args : bad) {
        ParseResult r = Parse(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_EQ(r.exitCode, 2) << args[0];
        // Stricter than the check on the game's stderr: not even a trailing newline is allowed in
        // the message.
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
    }
}

TEST(AppOptionsTest, GoodArgumentsAreKept) {
    ParseResult r = Parse({"--headless", "--scene", "MainGame", "--chapter", "1", "--level", "2", "--screen", "1280x720",
                           "--screenshot", "2.5:a.png", "--screenshot", "3:b.png", "--seed", "7", "--clock", "100"});
    // The options are dereferenced from here on, so the test must stop if there are none.
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(*r.options->chapter, 1);
    EXPECT_EQ(*r.options->level, 2);
    EXPECT_EQ(r.options->screenWidth, 1280);
    EXPECT_EQ(r.options->screenHeight, 720);
    // A repeated --screenshot adds to the list in the order given and does not replace the earlier
    // one; "2.5:a.png" is split into time 2.5 and its file.
    ASSERT_EQ(r.options->screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(r.options->screenshots[0].time, 2.5);
    EXPECT_EQ(r.options->screenshots[1].file, "b.png");
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_DOUBLE_EQ(*r.options->clockEpoch, 100.0);
    // Asking for help is not an error, so it ends with 0 where bad arguments give 2.
    EXPECT_EQ(Parse({"--help"}).exitCode, 0);
}

}  // namespace
