// The ten levels of the first chapter, easiest first: a bowl that forgives, a hill to
// carry, the first pond, a breeze, a raised green, an island, the long drive, a headwind,
// a gully with a bumper, and a windy summit.
#include "tools/course_design.h"
#include "tools/course_dressing.h"

namespace course {

namespace {

using D = game::E::WindDirectionType;
using P = game::E::WindPower;

// The first two profile points share the height -4, which keeps the ground level from -30 to -11
// and gives the tee at -13 the flat footing CheckDesign asks for. The cup works the same way: 11
// lies midway between 10.2 and 11.8, both at -4.8. Moving the tee or the hole means moving its
// flat pair too.
LevelDesign FirstTee() {
    LevelDesign d;
    d.number = 0;
    d.title = "First Tee";
    d.profile = {{-30, -4}, {-11, -4}, {-6, -3.2f}, {-1, -4.2f}, {4, -3.5f}, {8.5f, -4.6f}, {10.2f, -4.8f},
                 {11.8f, -4.8f}, {15, -3.6f}, {20, -2.4f}, {30, -2.4f}};
    d.teeX = -13;
    d.holeX = 11;
    d.objects = {Tree(-16.5f), Bush(-9), Tree(2, 0.9f, 0.9f), Bush(6.2f, 0.8f), Tree(16.5f, 1.1f),
                 Cloud(-9, 6.5f), Cloud(7, 7.5f, 1.2f, 0.8f)};
    return d;
}

// The crest at x -2 stands at 0.8, which is 5.8 above the tee's ground at -5, and the cup at 10
// lies well below it at -4.6.
LevelDesign HillHop() {
    LevelDesign d;
    d.number = 1;
    d.title = "Hill Hop";
    d.profile = {{-30, -5}, {-11, -5}, {-6, -3.0f}, {-2, 0.8f}, {2, -1.5f}, {6, -4.2f}, {9.2f, -4.6f},
                 {10.8f, -4.6f}, {14, -3.2f}, {18, -1.2f}, {30, -1.2f}};
    d.teeX = -14;
    d.holeX = 10;
    d.objects = {Bush(-16), Tree(-2.2f, 1.1f), Rock(4.5f, 0.7f), Bush(14.5f, 0.9f), Tree(17.5f, 0.9f, 1.1f),
                 Cloud(-11, 7), Cloud(5, 6.5f, 0.9f, 1.1f)};
    return d;
}

// The pond's surface at -4.6 has to stay below both banks, here -4.1 at x -7 and -3.9 at x 3.5,
// because FindShores walks outward from -1.5 until the ground reaches the surface. The bed goes
// down to -6.6, so the water is 2 deep.
LevelDesign LilyPond() {
    LevelDesign d;
    d.number = 2;
    d.title = "Lily Pond";
    d.profile = {{-30, -3}, {-11, -3}, {-7, -4.1f}, {-3, -6.6f}, {0.5f, -6.4f}, {3.5f, -3.9f}, {6.8f, -3.5f},
                 {9.2f, -3.5f}, {13, -2.1f}, {18, -1.0f}, {30, -1.0f}};
    d.teeX = -14;
    d.holeX = 8;
    d.ponds = {{-1.5f, -4.6f}};
    d.objects = {Tree(-16), Bush(-11.5f, 0.9f), Rock(-7.5f, 0.6f), Bush(4.2f, 0.8f), Tree(14, 1.0f, 1.1f),
                 Cloud(-6, 7), Cloud(10, 6, 1.1f, 0.9f)};
    return d;
}

LevelDesign BreezyMeadow() {
    LevelDesign d;
    d.number = 3;
    d.title = "Breezy Meadow";
    d.profile = {{-30, -4}, {-11, -4}, {-7, -3.0f}, {-3, -4.6f}, {1, -2.6f}, {5, -4.0f}, {8, -3.2f},
                 {12.2f, -3.0f}, {13.8f, -3.0f}, {17, -1.8f}, {30, -1.8f}};
    d.teeX = -14;
    d.holeX = 13;
    // The zone spans x -8 to 8 and y -3 to 12, so it leaves out both the tee at -14 and the cup at
    // 13.
    d.windZones = {{-8, -3, 8, 12}};
    // Direction and power belong to the level as a whole: they are written on the root record, and
    // the zones carry just their boxes.
    d.windDirection = D::Right;
    d.windPower = P::Weak;
    d.objects = {Bush(-16), Tree(-7, 0.9f), Bush(1.2f, 0.8f), Tree(9, 1.1f, 0.9f), Bush(16, 1.1f),
                 Cloud(-12, 6.5f, 1.1f), Cloud(2, 7.5f), Cloud(13, 6, 0.8f, 0.8f)};
    return d;
}

// Four points at -1 make a level top from x 6 to 14, so the cup at 11 has 3 units of flat green on
// either side. The ground before it dips to -5.6 at x 1, a climb of 4.6.
LevelDesign ThePlateau() {
    LevelDesign d;
    d.number = 4;
    d.title = "The Plateau";
    d.profile = {{-30, -6}, {-11, -6}, {-5, -5.2f}, {1, -5.6f}, {4.2f, -3.0f}, {6, -1.0f}, {10.2f, -1.0f},
                 {11.8f, -1.0f}, {14, -1.0f}, {18, -0.5f}, {30, -0.5f}};
    d.teeX = -14;
    d.holeX = 11;
    d.objects = {Tree(-16.5f), Bush(-8.5f), Rock(-2, 0.8f), Rock(0.6f, 0.6f), Crate(14.6f),
                 Crate(14.6f, 1.0f), Tree(7.2f, 0.8f, 0.8f), Cloud(-5, 6.5f), Cloud(12, 7.5f, 1.2f)};
    return d;
}

// The green is the ridge between the ponds: it stays between -3.6 and -3.3 from x -1.2 to 4.2,
// above both surfaces at -4.5. The outer banks rise to -4.2, just 0.3 over the water, so raising a
// surface by more than that would leave FindShores without a nearby shore.
LevelDesign TwinPonds() {
    LevelDesign d;
    d.number = 5;
    d.title = "Twin Ponds";
    d.profile = {{-30, -3.5f}, {-11, -3.5f}, {-8.5f, -4.2f}, {-6, -6.5f}, {-3.5f, -4.6f}, {-1.2f, -3.3f},
                 {0.7f, -3.6f}, {2.3f, -3.6f}, {4.2f, -3.3f}, {6.5f, -4.6f}, {9, -6.5f}, {11.5f, -4.2f},
                 {14, -3.0f}, {30, -3.0f}};
    d.teeX = -14;
    d.holeX = 1.5f;
    d.ponds = {{-6, -4.5f}, {9, -4.5f}};
    d.objects = {Tree(-16), Bush(-11, 0.9f), Bush(4.0f, 0.6f), Tree(15, 1.1f), Rock(13, 0.7f),
                 Cloud(-9, 6.8f), Cloud(6, 7.2f, 1.1f, 0.9f)};
    return d;
}

LevelDesign LongDrive() {
    LevelDesign d;
    d.number = 6;
    d.title = "Long Drive";
    d.profile = {{-30, -4}, {-12, -4}, {-6, -2.6f}, {-1, -4.2f}, {4, -4.8f}, {8, -7.0f}, {12, -7.0f},
                 {16, -4.2f}, {21, -2.6f}, {26, -4.0f}, {29.2f, -4.2f}, {30.8f, -4.2f}, {34, -3.0f},
                 {40, -1.5f}, {46, -1.5f}};
    d.teeX = -15;
    d.holeX = 30;
    // The hole at 30 is outside the default view of -18 to 18, so the level needs its own bounds.
    // They also stretch the built ground to 8 past the right bound, 44, which the profile's last
    // point at 46 still covers.
    d.cameraBounds = Vec2{-20, 36};
    d.ponds = {{10, -5.2f}};
    d.objects = {Tree(-17), Bush(-9.5f), Tree(-1.5f, 1.1f), Rock(4.5f, 0.7f), Bush(17.5f, 0.9f), Tree(22, 0.9f),
                 Crate(33.5f), Tree(35.5f, 1.2f, 1.1f), Cloud(-8, 7), Cloud(9, 6.5f, 1.2f), Cloud(27, 7.3f, 0.9f, 0.9f)};
    return d;
}

// The ridge at x 4 peaks at 0 between the tee's -5 and the cup's -3.6. Play runs from left to
// right, so wind to the left pushes against the shot; its zone starts at -10, past the tee, and
// reaches over the cup to 14.
LevelDesign Headwind() {
    LevelDesign d;
    d.number = 7;
    d.title = "Headwind";
    d.profile = {{-30, -5}, {-11, -5}, {-6, -4.4f}, {-1, -3.6f}, {4, 0.0f}, {7, -2.8f}, {10.4f, -3.6f},
                 {11.6f, -3.6f}, {12.8f, -3.6f}, {16, -1.8f}, {30, -1.8f}};
    d.teeX = -14;
    d.holeX = 11.5f;
    d.windZones = {{-10, -4, 14, 14}};
    d.windDirection = D::Left;
    d.windPower = P::Medium;
    d.objects = {Bush(-16.5f), Tree(-8.5f, 1.0f), Rock(3.6f, 0.8f), Tree(6.5f, 0.8f, 0.9f), Bush(15.5f),
                 Cloud(-4, 7.5f, 1.2f), Cloud(11, 6.8f)};
    return d;
}

LevelDesign BumperGully() {
    LevelDesign d;
    d.number = 8;
    d.title = "Bumper Gully";
    d.profile = {{-30, -2.5f}, {-10, -2.5f}, {-7, -3.4f}, {-4, -7.8f}, {2, -7.8f}, {5, -3.2f}, {7.8f, -2.2f},
                 {10.2f, -2.2f}, {12.5f, -2.2f}, {16, -0.6f}, {30, -0.6f}};
    d.teeX = -14;
    d.holeX = 9;
    d.ponds = {{-1, -6.4f}};
    Placement bumper{"Bumper", -1.0f, -0.1f, true, {1.2f, 1.2f, 1}};
    bumper.childs = {{{0, 0, 0}, {1, 1.9f, 1}, {}}};
    // Makes DesignPlacements measure the ground at x -1.1 and -0.9 and take the lower. Here both
    // are the gully floor at -7.8, and the offset of -0.1 puts the bumper at -7.9.
    bumper.footHalfWidth = 0.1f;
    d.objects = {Tree(-16), Bush(-11.5f), bumper, Crate(12.6f), Tree(15, 1.1f), Cloud(-7, 7), Cloud(8, 7.5f, 1.1f)};
    return d;
}

// The cup lies in a flat notch at 0.6 between peaks of 1.4 at x 5.8 and 2.5 at x 11, with a pond
// on each side of the hill. The wind zone begins at y 3, above the highest peak, so it acts on
// high shots and not along the ground.
LevelDesign WindySummit() {
    LevelDesign d;
    d.number = 9;
    d.title = "Windy Summit";
    d.profile = {{-30, -4.5f}, {-11, -4.5f}, {-7, -5.2f}, {-3, -7.6f}, {1.5f, -7.6f}, {4.5f, -4.0f},
                 {5.8f, 1.4f}, {6.8f, 0.6f}, {9.2f, 0.6f}, {11.0f, 2.5f}, {12.8f, 0.4f}, {15, -6.5f},
                 {19, -6.5f}, {24, -3.0f}, {30, -3.0f}};
    d.teeX = -14;
    d.holeX = 8;
    d.ponds = {{-1, -6.0f}, {17, -5.0f}};
    d.windZones = {{-8, 3, 16, 16}};
    d.windDirection = D::Right;
    d.windPower = P::Medium;
    d.objects = {Tree(-16.5f, 0.9f), Bush(-10.5f), Rock(-8.5f, 0.6f), Tree(10.8f, 0.8f, 0.8f), Bush(22)};
    d.objects.push_back(Cloud(-6, 8.2f, 1.3f, 1.1f));
    d.objects.push_back(Cloud(12, 7, 1.0f, 0.9f));
    return d;
}

}  // namespace

// The order matches the number set in each design, 0 to 9, so position and level number agree. The
// designs are built afresh on each call.
std::vector<LevelDesign> Chapter0Designs() {
    return {FirstTee(), HillHop(), LilyPond(), BreezyMeadow(), ThePlateau(),
            TwinPonds(), LongDrive(), Headwind(), BumperGully(), WindySummit()};
}

}  // namespace course
