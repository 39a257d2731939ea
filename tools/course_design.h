#pragma once
// How the courses are authored: a level is designed as a ground profile with a tee, a
// cup, ponds, wind zones and placed objects; from a design the tool writes the level
// template (terrain, water, wind, backdrop) and places the objects to save the level
// data file.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/resources/object_template.h"
#include "game/core/e.h"
#include "game/level/dynamic_object_data.h"

namespace course {

using engine::Vec2;
using engine::Vec3;

constexpr float BALL_RADIUS = 0.2f;
constexpr float CUP_HALF_WIDTH = 0.32f;
constexpr float CUP_DEPTH = 0.55f;
/// The ground is flat this far either side of the cup's centre (the rim's chains end level).
constexpr float CUP_FLAT = CUP_HALF_WIDTH + 0.12f;
constexpr float GROUND_BOTTOM = -14.0f;
constexpr float SAMPLE_STEP = 0.25f;

struct Pond {
    float centerX = 0;   // a point under water; the shores are found from the ground
    float surfaceY = 0;
};

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct ChildPose {
    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};
    Vec3 localEulerAngles{};
};

/// The rock's flat base in its own frame: the first two points of its outline.
constexpr std::array<Vec2, 2> ROCK_BASE{Vec2{-0.75f, -0.2f}, Vec2{0.8f, -0.2f}};

struct Placement {
    std::string prefab;
    float x = 0;
    float y = 0;              // above the ground at x when onGround, else world y
    bool onGround = true;
    Vec3 scale{1, 1, 1};
    float rotation = 0;       // degrees
    std::vector<ChildPose> childs;  // empty: the template's own
    /// A flat base (its two ends, in the item's own frame) laid along the ground: the item is
    /// turned to the ground under it and set so both ends touch; `y` then sinks (negative) or
    /// lifts it and `rotation` is not used.
    std::optional<std::array<Vec2, 2>> restingBase;
    /// An upright item whose foot is this wide each side of x stands on the lower of the
    /// ground's heights under its foot's ends, so neither end shows daylight on a slope.
    float footHalfWidth = 0;
};

struct LevelDesign {
    int number = 0;
    std::string title;
    std::vector<Vec2> profile;  // ground control points, left to right
    float teeX = -13;
    float holeX = 11;
    std::vector<Pond> ponds;
    std::vector<Box> windZones;
    game::E::WindDirectionType windDirection = game::E::WindDirectionType::None;
    game::E::WindPower windPower = game::E::WindPower::None;
    std::optional<Vec2> cameraBounds;  // left and right limit markers
    std::vector<Placement> objects;
};

/// The ground height of a design at x (monotone cubic through the profile: flat stays flat).
float GroundY(const LevelDesign& d, float x);

struct Pose {
    float y = 0;
    float rotation = 0;  // degrees
};
/// Where an item with a resting base stands at its x: its height and turn.
Pose RestOnGround(const LevelDesign& d, const Placement& p);

/// A typed component record for a template node.
engine::ComponentRecord Record(const std::string& type, nlohmann::json fields = nlohmann::json::object());
/// An empty template node on a physics layer.
engine::TemplateNode Node(const std::string& name, const std::string& layer = "Default");

/// Empty when the design can be built (flat tee and green, ponds that hold water, ...).
std::string CheckDesign(const LevelDesign& d);

/// The level template of a design.
engine::TemplateNode BuildLevelTemplate(const LevelDesign& d);

/// The records of a design's placed objects, tee and hole first.
std::vector<game::DynamicObjectData> DesignPlacements(const LevelDesign& d);

/// The object templates under "MapItems/", by name.
std::vector<std::pair<std::string, engine::TemplateNode>> BuildMapItems();

/// The ten levels of the first chapter.
std::vector<LevelDesign> Chapter0Designs();

// Drawing records ("SpriteShape"), kept as data until the renderer draws them.
nlohmann::json ShapePolygon(const std::vector<Vec2>& points, const std::string& color, int order,
                            const std::string& style = "");
nlohmann::json ShapeStrip(const std::vector<Vec2>& points, float width, const std::string& color, int order);
nlohmann::json ShapeCircle(float radius, Vec2 offset, const std::string& color, int order, const std::string& style = "");
nlohmann::json ShapeBox(Vec2 size, Vec2 offset, const std::string& color, int order, float cornerRadius = 0,
                        const std::string& style = "");
nlohmann::json WithOutline(nlohmann::json shape, const std::string& color, float width);

}  // namespace course
