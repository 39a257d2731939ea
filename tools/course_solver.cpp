// The winnability search: for each level, launch impulses are tried on the built course
// (the same ball and rules as play, without the rest of the play scene), the winning ones
// are ranked by how many of their close neighbours win too (a shot that only wins on a
// knife's edge is no proof), and the best are confirmed in the real play scene.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/ball/ball.h"
#include "game/ball/shot_flight.h"
#include "game/core/e.h"
#include "game/scenes/bare_course.h"
#include "game/scenes/shot_replay.h"
#include "tools/course_tool_modes.h"

namespace course {

namespace {

constexpr float MAX_FLIGHT = 14.0f;
// The impulses searched: forward and up, up to what the longest course needs.
constexpr float MIN_FX = 0.05f, MAX_FX = 4.6f;
constexpr float MIN_FY = 0.2f, MAX_FY = 4.6f;
constexpr int DEFAULT_GRID = 44;
constexpr int CONFIRMED_CANDIDATES = 6;

struct Candidate {
    engine::Vec2 impulse;
    int neighbours = 0;  // of the eight around it at half a grid step, how many win
    float seconds = 0;   // to the hole
};

}  // namespace

int Trace(const std::string& assets, int level, engine::Vec2 impulse) {
    auto print = [](int frame, const game::Ball& ball) {
        if (frame % 6 != 0) return;
        const engine::Vec3 p = ball.GetTransform().Position();
        const engine::Rigidbody2D* body = ball.ballRigidbody.Get();
        const engine::Vec2 v = body ? body->Velocity() : engine::Vec2{};
        std::printf("  %5.2f s  (%7.3f, %7.3f)  v (%7.3f, %7.3f)  spin %8.1f deg/s\n", static_cast<float>(frame) * game::SHOT_FRAME,
                    p.x, p.y, v.x, v.y, body ? body->AngularVelocity() : 0.0f);
    };
    game::ShotFlight bare;
    {
        game::BareCourse course(assets, level);
        if (!course.Ok()) {
            spdlog::error("{}", course.Error());
            return 1;
        }
        bare = course.Shoot(impulse, MAX_FLIGHT, print);
    }
    std::printf("bare course: %s after %.2f s (frame %d)\n", game::Name(bare.outcome), bare.Seconds(), bare.frames);
    const auto dir = std::filesystem::temp_directory_path() / ("flickmoor-shot-" + std::to_string(level));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::printf("play scene:\n");
    game::ShotReplay replay = game::ReplayShot(assets, dir.string(), 0, level, impulse, MAX_FLIGHT, 1.0f, print);
    std::filesystem::remove_all(dir);
    std::printf("play scene: %s after %.2f s (frame %d)%s%s\n", game::Name(replay.outcome), replay.flightSeconds,
                replay.flightFrames, replay.error.empty() ? "" : ": ", replay.error.c_str());
    for (const std::string& line : replay.trace)
        if (line.find("\"ball\"") != std::string::npos || line.find("\"balls\"") != std::string::npos) std::printf("  %s\n", line.c_str());
    return replay.outcome == game::E::BallState::Win ? 0 : 1;
}

int Solve(const std::string& assets, const std::vector<int>& levels, const std::string& outFile, int grid) {
    if (grid <= 1) grid = DEFAULT_GRID;
    nlohmann::ordered_json shots = nlohmann::ordered_json::array();
    int failures = 0;
    for (int level : levels) {
        const auto started = std::chrono::steady_clock::now();
        const float sx = (MAX_FX - MIN_FX) / static_cast<float>(grid - 1);
        const float sy = (MAX_FY - MIN_FY) / static_cast<float>(grid - 1);
        std::vector<Candidate> wins;
        int tried = 0;
        {
        game::BareCourse course(assets, level);
        if (!course.Ok()) {
            spdlog::error("level {}: cannot be built: {}", level, course.Error());
            ++failures;
            continue;
        }
        for (int i = 0; i < grid; ++i)
            for (int j = 0; j < grid; ++j) {
                engine::Vec2 f{MIN_FX + sx * static_cast<float>(i), MIN_FY + sy * static_cast<float>(j)};
                ++tried;
                const game::ShotFlight flight = course.Shoot(f, MAX_FLIGHT);
                if (flight.outcome == game::E::BallState::Win) wins.push_back({f, 0, flight.Seconds()});
            }
        for (Candidate& c : wins)
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj) {
                    if (!di && !dj) continue;
                    engine::Vec2 f{c.impulse.x + 0.5f * sx * static_cast<float>(di), c.impulse.y + 0.5f * sy * static_cast<float>(dj)};
                    if (course.Shoot(f, MAX_FLIGHT).outcome == game::E::BallState::Win) ++c.neighbours;
                }
        }
        // The surest first; among those the most direct, as a player would play it.
        std::stable_sort(wins.begin(), wins.end(), [](const Candidate& a, const Candidate& b) {
            return a.neighbours != b.neighbours ? a.neighbours > b.neighbours : a.seconds < b.seconds;
        });
        bool found = false;
        for (std::size_t k = 0; k < wins.size() && k < static_cast<std::size_t>(CONFIRMED_CANDIDATES) && !found; ++k) {
            const auto dir = std::filesystem::temp_directory_path() / ("flickmoor-solve-" + std::to_string(level));
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            game::ShotReplay replay = game::ReplayShot(assets, dir.string(), 0, level, wins[k].impulse, MAX_FLIGHT);
            std::filesystem::remove_all(dir);
            if (replay.outcome != game::E::BallState::Win) {
                spdlog::info("level {}: ({:.3f}, {:.3f}) wins on the bare course but ends {} in play{}{}", level,
                             wins[k].impulse.x, wins[k].impulse.y, game::Name(replay.outcome),
                             replay.error.empty() ? "" : ": ", replay.error);
                continue;
            }
            found = true;
            shots.push_back({{"chapter", 0},
                             {"level", level},
                             {"fx", wins[k].impulse.x},
                             {"fy", wins[k].impulse.y},
                             {"neighboursWinning", wins[k].neighbours},
                             {"flightSeconds", replay.flightSeconds}});
        }
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (found) {
            const auto& s = shots.back();
            std::printf("level %d: %zu of %d impulses win; kept (%.3f, %.3f), %d of 8 neighbours win, holed after %.2f s [%.1f s]\n",
                        level, wins.size(), tried, s["fx"].get<float>(), s["fy"].get<float>(), s["neighboursWinning"].get<int>(),
                        s["flightSeconds"].get<float>(), secs);
        } else {
            std::printf("level %d: no winning impulse confirmed (%zu of %d won on the bare course) [%.1f s]\n", level,
                        wins.size(), tried, secs);
            ++failures;
        }
        std::fflush(stdout);
    }
    if (!outFile.empty()) {
        std::ofstream out(outFile, std::ios::trunc);
        out << nlohmann::ordered_json{{"shots", shots}}.dump(1) << "\n";
        if (!out) {
            spdlog::error("cannot write {}", outFile);
            return 1;
        }
    }
    return failures ? 1 : 0;
}

}  // namespace course
