// The object templates under "MapItems/": markers, the hole, obstacles and decorations.
// Origins sit where the object meets the ground, so a placement's y is the ground's.
#include "tools/course_design.h"

namespace course {

namespace {

using nlohmann::json;

// Builds the root node shared by the items below. The name serves as both node name and
// "prefabName". The childs argument only records names; callers build the matching child nodes
// themselves and must keep the spellings the same.
engine::TemplateNode Item(const std::string& name, game::E::DynamicObjectType type, const std::string& layer = "Default",
                          const std::vector<std::string>& childs = {}) {
    engine::TemplateNode n = Node(name, layer);
    // The type is stored as its integer value, so renumbering the enum changes what this record
    // means.
    json lvo{{"objectType", static_cast<int>(type)}, {"prefabName", name}};
    if (!childs.empty()) lvo["childs"] = childs;
    n.components.push_back(Record("LevelDynamicObject", lvo));
    return n;
}

// Appends a new record on each call, so a node drawn from several shapes ends up with several
// "SpriteShape" records.
void Shape(engine::TemplateNode& n, json shape) { n.components.push_back(Record("SpriteShape", std::move(shape))); }

using T = game::E::DynamicObjectType;

engine::TemplateNode Hole() {
    engine::TemplateNode hole = Item("Hole", T::CompletePoint);
    hole.components.push_back(Record("FinishPoint"));
    // The cup's bottom: solid, on "Hole", below the rim, so only a ball that drops in meets it.
    engine::TemplateNode cup = Node("Cup", "Hole");
    // The offset sinks the box by half its 0.3 height below the cup's depth, putting its top face
    // exactly at y = -CUP_DEPTH. It is 0.01 narrower than the drawn cup on each side.
    cup.components.push_back(Record("BoxCollider2D", {{"size", json::array({CUP_HALF_WIDTH * 2 - 0.02f, 0.3f})},
                                                      {"offset", json::array({0, -CUP_DEPTH - 0.15f})},
                                                      {"friction", 0.9}}));
    Shape(cup, ShapeBox({CUP_HALF_WIDTH * 2, CUP_DEPTH}, {0, -CUP_DEPTH * 0.5f}, "cup", 2));
    engine::TemplateNode flag = Node("Flag");
    const float top = 2.6f;
    // The pole runs from the cup's bottom up to top. With a depth of 0.5, say, it would be 3.1
    // tall and centred at 1.05, so it spans -0.5 to 2.6.
    Shape(flag, WithOutline(ShapeBox({0.07f, top + CUP_DEPTH}, {0, (top - CUP_DEPTH) * 0.5f}, "#FFFFFF", 3), "#3A3A3A", 0.02f));
    // The pennant starts at x = 0.035, half the pole's 0.07 width, so it joins the pole's right
    // edge.
    Shape(flag, ShapePolygon({{0.035f, top}, {1.0f, top - 0.3f}, {0.035f, top - 0.6f}}, "#E8504A", 3, "flag"));
    hole.children.push_back(std::move(cup));
    hole.children.push_back(std::move(flag));
    return hole;
}

engine::TemplateNode Rock() {
    engine::TemplateNode rock = Item("Rock", T::None, "Terrain");
    // The last four points run from right to left over the top, so ROCK_BASE must hold the left
    // end first and the right end second, or the outline would cross itself. Collider and drawing
    // both use this list and so stay in step.
    std::vector<Vec2> outline{ROCK_BASE[0], ROCK_BASE[1], {0.7f, 0.35f}, {0.35f, 0.78f}, {-0.15f, 0.9f}, {-0.6f, 0.55f}};
    json points = json::array();
    for (Vec2 p : outline) points.push_back(json::array({p.x, p.y}));
    rock.components.push_back(Record("PolygonCollider2D", {{"points", points}, {"friction", 0.8}, {"bounciness", 0.25}}));
    Shape(rock, WithOutline(ShapePolygon(outline, "#8E9196", 4), "#5C5F66", 0.04f));
    Shape(rock, ShapePolygon({{-0.1f, 0.8f}, {0.3f, 0.7f}, {0.55f, 0.35f}, {0.1f, 0.45f}}, "#B4B8BE", 5));
    return rock;
}

engine::TemplateNode Crate() {
    engine::TemplateNode crate = Item("Crate", T::None, "Terrain");
    crate.components.push_back(Record("BoxCollider2D", {{"size", json::array({1.0, 1.0})}, {"offset", json::array({0, 0.5})},
                                                        {"friction", 0.7}, {"bounciness", 0.1}}));
    Shape(crate, WithOutline(ShapeBox({1, 1}, {0, 0.5f}, "#C0843F", 4, 0.06f), "#7A4B21", 0.05f));
    // The two bars form a cross; at 0.8 long they stop 0.1 short of each side of the crate.
    Shape(crate, ShapeBox({0.8f, 0.12f}, {0, 0.5f}, "#9A6330", 5));
    Shape(crate, ShapeBox({0.12f, 0.8f}, {0, 0.5f}, "#9A6330", 5));
    return crate;
}

engine::TemplateNode Bumper() {
    engine::TemplateNode bumper = Item("Bumper", T::None, "Terrain", {"Post"});
    // Springier than anything else on the course: it gives back more than it takes.
    bumper.components.push_back(Record("CircleCollider2D", {{"radius", 0.5}, {"offset", json::array({0, 1.5})},
                                                            {"bounciness", 1.15}, {"friction", 0.2}}));
    Shape(bumper, WithOutline(ShapeCircle(0.5f, {0, 1.5f}, "#E8504A", 5), "#FFFFFF", 0.08f));
    Shape(bumper, ShapeCircle(0.22f, {0, 1.5f}, "#FFFFFF", 6));
    engine::TemplateNode post = Node("Post");
    // The post reaches y = 1.1 while the bumper's circle starts at 1.0, so they overlap by 0.1 and
    // show no gap. It is given no collider here; only the circle is solid.
    Shape(post, ShapeBox({0.16f, 1.1f}, {0, 0.55f}, "#5A5F6B", 3));
    bumper.children.push_back(std::move(post));
    return bumper;
}

engine::TemplateNode Plank() {
    engine::TemplateNode plank = Item("Plank", T::None, "Terrain", {"LeftPost", "RightPost"});
    // Centred at y = 1.0 and 0.2 thick, the solid part spans 0.9 to 1.1, the same box as the
    // drawing.
    plank.components.push_back(Record("BoxCollider2D", {{"size", json::array({3.0, 0.2})}, {"offset", json::array({0, 1.0})},
                                                        {"friction", 0.8}, {"bounciness", 0.15}}));
    Shape(plank, WithOutline(ShapeBox({3.0f, 0.2f}, {0, 1.0f}, "#C99A5B", 4, 0.05f), "#7A5A30", 0.03f));
    // Each pair deduces to const char* and float, so the two names can differ in length and still
    // share one list.
    for (auto [name, x] : {std::pair{"LeftPost", -1.2f}, std::pair{"RightPost", 1.2f}}) {
        engine::TemplateNode post = Node(name);
        // The post's shape is relative to this position, so both posts use the same box centred on
        // x = 0. Its top at y = 1.0 ends inside the plank's thickness.
        post.localPosition = {x, 0, 0};
        Shape(post, ShapeBox({0.16f, 1.0f}, {0, 0.5f}, "#8A6535", 3));
        plank.children.push_back(std::move(post));
    }
    return plank;
}

engine::TemplateNode Tree() {
    // The layer is spelled out only because the child names come after it in the parameter list.
    engine::TemplateNode tree = Item("Tree", T::None, "Default", {"Trunk", "Crown"});
    engine::TemplateNode trunk = Node("Trunk");
    Shape(trunk, ShapeBox({0.32f, 2.2f}, {0, 1.1f}, "#7A5232", -4));
    engine::TemplateNode crown = Node("Crown");
    // The main circle has radius 1.0, so it reaches down to y = 1.6 and overlaps the trunk, which
    // ends at 2.2.
    crown.localPosition = {0, 2.6f, 0};
    Shape(crown, ShapeCircle(1.0f, {0, 0}, "#3FA34D", -3));
    Shape(crown, ShapeCircle(0.75f, {-0.7f, -0.35f}, "#3FA34D", -3));
    Shape(crown, ShapeCircle(0.75f, {0.7f, -0.3f}, "#3FA34D", -3));
    Shape(crown, ShapeCircle(0.45f, {-0.25f, 0.35f}, "#6CC86A", -2));
    tree.children.push_back(std::move(trunk));
    tree.children.push_back(std::move(crown));
    return tree;
}

engine::TemplateNode Bush() {
    engine::TemplateNode bush = Item("Bush", T::None);
    // The three large circles dip below y = 0, this one to 0.25 - 0.5 = -0.25, so the bush meets
    // the ground without a gap.
    Shape(bush, ShapeCircle(0.5f, {-0.45f, 0.25f}, "#4DAF4A", -1));
    Shape(bush, ShapeCircle(0.62f, {0.1f, 0.4f}, "#4DAF4A", -1));
    Shape(bush, ShapeCircle(0.45f, {0.65f, 0.22f}, "#4DAF4A", -1));
    Shape(bush, ShapeCircle(0.2f, {0.0f, 0.65f}, "#7BCB6E", 0));
    return bush;
}

engine::TemplateNode Cloud() {
    engine::TemplateNode cloud = Item("Cloud", T::None, "Default", {"Puff0", "Puff1", "Puff2"});
    // The puffs sit around the origin, reaching down to y = -0.6, so a cloud's placement is near
    // its middle and not at its foot.
    const Vec2 at[3] = {{-0.9f, 0}, {0, 0.35f}, {0.9f, 0}};
    const float radius[3] = {0.6f, 0.85f, 0.6f};
    for (int i = 0; i < 3; ++i) {
        // These names must match the list given to Item. Changing the number of puffs means
        // changing that list, both arrays and the loop bound together.
        engine::TemplateNode puff = Node("Puff" + std::to_string(i));
        puff.localPosition = {at[i].x, at[i].y, 0};
        Shape(puff, ShapeCircle(radius[i], {}, "#FFFFFFE6", -20, "cloud"));
        cloud.children.push_back(std::move(puff));
    }
    return cloud;
}

}  // namespace

// Returns name and template pairs in the order added. Each key is typed separately from the name
// inside its template, so renaming an item means changing both; a vector does not reject duplicate
// keys.
std::vector<std::pair<std::string, engine::TemplateNode>> BuildMapItems() {
    std::vector<std::pair<std::string, engine::TemplateNode>> items;
    engine::TemplateNode tee = Item("StartPoint", T::StartPoint);
    tee.components.push_back(Record("StartPoint"));
    items.emplace_back("StartPoint", std::move(tee));
    items.emplace_back("Hole", Hole());
    // The camera bounds carry just the record from Item, with no shape or collider added.
    items.emplace_back("CameraLeftBound", Item("CameraLeftBound", T::CameraLeftBound));
    items.emplace_back("CameraRightBound", Item("CameraRightBound", T::CameraRightBound));
    items.emplace_back("Rock", Rock());
    items.emplace_back("Crate", Crate());
    items.emplace_back("Bumper", Bumper());
    items.emplace_back("Plank", Plank());
    items.emplace_back("Tree", Tree());
    items.emplace_back("Bush", Bush());
    items.emplace_back("Cloud", Cloud());
    return items;
}

}  // namespace course
