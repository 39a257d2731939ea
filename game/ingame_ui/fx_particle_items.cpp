/*
 * Builds the pooled particle objects from a few shared recipes. A name such as BallCollider_Snow
 * is split into a kind, which picks the Debris amounts, and a look, which picks the Palette;
 * BuildDebris combines the two into separate emitters. Water has its own foam and drops, coloured
 * at activation instead of at build time. Every item also gets the timer that sends it back to the
 * pool.
 */
#include "game/ingame_ui/fx_particle_items.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/resources/object_pool.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/fx_effect_base.h"
#include "game/ingame_ui/fx_sprite.h"

namespace game {

namespace {

using engine::Color;
using engine::ParticleLook;
using engine::ParticleSystem;

// Dust lives up to 0.9 s from a burst at time 0, so 1.1 leaves 0.2 s to spare. Raise this along
// with any longer start lifetime, or the object goes back while particles are still showing.
constexpr float ITEM_LIFETIME = 1.1f;  // the longest particle of any item, and a little more

struct Palette {
    Color bitsA, bitsB;  // clippings, sand, snow, ash: the heavy bits
    Color dust;          // the light cloud
    ParticleLook bits;
    bool embers = false;  // glowing sparks among the bits
};

// The values are positional, so a new Palette field must keep this order; only Volcano gives the
// fifth, which turns the embers on. Hill has no test of its own and takes the last line.
Palette PaletteOf(std::string_view look) {
    if (look == "Night") return {Color::Hex(0x2F8F6A), Color::Hex(0x7FE0B4), Color::Hex(0xA9BEE8, 0.5f), ParticleLook::Square};
    if (look == "Desert") return {Color::Hex(0xF2CF8A), Color::Hex(0xD39A55), Color::Hex(0xF8E2B8, 0.7f), ParticleLook::Circle};
    if (look == "Snow") return {Color::Hex(0xFFFFFF), Color::Hex(0xD4EBFF), Color::Hex(0xF4FAFF, 0.8f), ParticleLook::Circle};
    if (look == "Volcano") return {Color::Hex(0x5A4A48), Color::Hex(0x8A7570), Color::Hex(0x7A6A66, 0.55f), ParticleLook::Square, true};
    return {Color::Hex(0x6CC24A), Color::Hex(0xB0E584), Color::Hex(0xEEF7E2, 0.7f), ParticleLook::Square};
}

// Sets the starting values shared by all emitters, so it has to run before the recipe that
// overrides them. The emitter sits on its own child object, which lets one item hold several.
ParticleSystem* Emitter(engine::GameObject& parent, const char* name) {
    engine::GameObject* o = parent.CreateChild(name);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->sortingOrder = FXSprite::SORTING_ORDER;
    ps->duration = 0.2f;
    ps->colorOverLifetime = engine::ParticleGradient::FadeOut();
    return ps;
}

void Range(float& lo, float& hi, float a, float b) { lo = a; hi = b; }

void Bits(ParticleSystem& ps, const Palette& p, int count, float cone, float speedLo, float speedHi) {
    ps.bursts = {{0, count}};
    ps.coneAngle = cone;
    Range(ps.startSpeedMin, ps.startSpeedMax, speedLo, speedHi);
    Range(ps.startSizeMin, ps.startSizeMax, 0.13f, 0.24f);
    Range(ps.startLifetimeMin, ps.startLifetimeMax, 0.35f, 0.6f);
    ps.startColorA = p.bitsA;
    ps.startColorB = p.bitsB;
    ps.gravityModifier = 0.9f;
    ps.drag = 1.2f;
    ps.look = p.bits;
    ps.startSpinMax = 540;
    // Replaces the plain fade from Emitter: bits stay opaque for the first 60% of their life, so
    // one living 0.5 s starts to fade at 0.3 s.
    ps.colorOverLifetime = {{{0, Color{1, 1, 1, 1}}, {0.6f, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0}}}};
}

void Dust(ParticleSystem& ps, const Palette& p, int count, float cone, float speedHi) {
    ps.bursts = {{0, count}};
    ps.coneAngle = cone;
    // The lower speed is fixed, so speedHi must not be below 0.4; the two Debris sets pass 2.2 and
    // 1.2.
    Range(ps.startSpeedMin, ps.startSpeedMax, 0.4f, speedHi);
    Range(ps.startSizeMin, ps.startSizeMax, 0.35f, 0.7f);
    Range(ps.startLifetimeMin, ps.startLifetimeMax, 0.55f, 0.9f);
    ps.startColorA = ps.startColorB = p.dust;
    ps.gravityModifier = -0.04f;  // warm air lifts it a little
    ps.drag = 3;
    ps.look = ParticleLook::Soft;
    // The cloud spreads as it fades: a puff that starts at 0.5 goes from 0.3 to 0.75.
    ps.sizeOverLifetime = engine::ParticleCurve::Line(0.6f, 1.5f);
}

// Takes no palette, since embers glow in the same colours wherever they appear, and keeps the fade
// set by Emitter.
void Embers(ParticleSystem& ps, int count, float cone) {
    ps.bursts = {{0, count}};
    ps.coneAngle = cone;
    Range(ps.startSpeedMin, ps.startSpeedMax, 2.5f, 5.5f);
    Range(ps.startSizeMin, ps.startSizeMax, 0.06f, 0.1f);
    Range(ps.startLifetimeMin, ps.startLifetimeMax, 0.4f, 0.8f);
    ps.startColorA = Color::Hex(0xFF6A1A);
    ps.startColorB = Color::Hex(0xFFD04A);
    ps.gravityModifier = 0.35f;
    ps.look = ParticleLook::Streak;
}

// The base effect is used directly, without a subclass, because its timer is all an item needs.
void Ending(engine::GameObject& o) {
    auto* fx = o.AddComponent<FXEffectBase>();
    fx->lifeTime = ITEM_LIFETIME;
    fx->returnToPool = true;
}

// How much of the ground an impact throws: dust cloud, heavy bits and, in a volcano, embers.
struct Debris {
    int dust;
    float dustCone, dustSpeed;
    int bits;
    float bitsCone, bitsSpeedLo, bitsSpeedHi;
    // Read only when the palette has embers; the other looks ignore both ember values.
    int embers;
    float embersCone;
};
// The shot: a sideways puff of turf (sand, snow, ash) and dust from the tee.
constexpr Debris SHOT{12, 45, 2.2f, 18, 32, 2.5f, 5.5f, 12, 30};
// A bounce: a small upward spray of the ground's top and a little dust.
constexpr Debris BOUNCE{7, 75, 1.2f, 12, 55, 1.5f, 3.5f, 8, 45};

// The palette decides the colours and whether there are embers, the debris how much is thrown.
// ShootBall_Snow gives 12 dust and 18 bits; ShootBall_Volcano adds 12 embers to the same amounts.
void BuildDebris(engine::GameObject& o, const Palette& p, const Debris& d) {
    Ending(o);
    Dust(*Emitter(o, "Dust"), p, d.dust, d.dustCone, d.dustSpeed);
    Bits(*Emitter(o, "Bits"), p, d.bits, d.bitsCone, d.bitsSpeedLo, d.bitsSpeedHi);
    if (p.embers) Embers(*Emitter(o, "Embers"), d.embers, d.embersCone);
}

// Water takes the colours of the level's pools when the splash shows: lava in a volcano.
class SplashLook : public engine::Component {
public:
    // Filled at the end of BuildSplash, once both emitters exist; OnEnable skips one that is not
    // set.
    engine::Ref<ParticleSystem> drops, foam;
    void OnEnable() override {
        // Asked on each activation, because a pooled splash may be reused under another
        // environment. Without a controller the water colours are used.
        GameController* controller = GameController::Instance();
        const bool lava = controller && controller->environmentType == E::EnvironmentType::Volcano;
        if (ParticleSystem* d = drops.Get()) {
            d->startColorA = lava ? Color::Hex(0xFF6A1A) : Color::Hex(0xE8F8FF);
            d->startColorB = lava ? Color::Hex(0xFFC24A) : Color::Hex(0x6EC6F5);
        }
        if (ParticleSystem* f = foam.Get()) f->startColorA = f->startColorB = lava ? Color::Hex(0x9A4A2A, 0.5f) : Color::Hex(0xFFFFFF, 0.55f);
    }
};

void BuildSplash(engine::GameObject& o) {
    Ending(o);
    // Before the emitters, so the colours are set when they start.
    auto* look = o.AddComponent<SplashLook>();
    // The foam spreads wide and slow and is braked by drag, while the drops leave in a narrow,
    // fast cone and fall back. Neither gets a start colour here, as SplashLook supplies them.
    ParticleSystem* foam = Emitter(o, "Foam");
    foam->bursts = {{0, 7}};
    foam->coneAngle = 85;
    Range(foam->startSpeedMin, foam->startSpeedMax, 0.8f, 2.0f);
    Range(foam->startSizeMin, foam->startSizeMax, 0.25f, 0.45f);
    Range(foam->startLifetimeMin, foam->startLifetimeMax, 0.45f, 0.7f);
    foam->drag = 4;
    foam->look = ParticleLook::Soft;
    foam->sizeOverLifetime = engine::ParticleCurve::Line(0.7f, 1.4f);
    ParticleSystem* drops = Emitter(o, "Drops");
    drops->bursts = {{0, 18}};
    drops->coneAngle = 28;
    Range(drops->startSpeedMin, drops->startSpeedMax, 3.5f, 7.0f);
    Range(drops->startSizeMin, drops->startSizeMax, 0.08f, 0.14f);
    Range(drops->startLifetimeMin, drops->startLifetimeMax, 0.5f, 0.85f);
    drops->gravityModifier = 1.3f;
    drops->look = ParticleLook::Streak;
    look->drops = drops;
    look->foam = foam;
}

}  // namespace

const std::vector<std::string_view>& ParticleItemNames() {
    // Built once on the first call. The views point at string literals, so they and the returned
    // reference stay valid for the rest of the run.
    static const std::vector<std::string_view> names = {
        "ShootBall_Hill",    "ShootBall_Night",    "ShootBall_Desert",    "ShootBall_Snow",    "ShootBall_Volcano",
        "BallCollider_Hill", "BallCollider_Night", "BallCollider_Desert", "BallCollider_Snow", "BallCollider_Volcano",
        "BallCollider_Water"};
    return names;
}

bool BuildParticleItem(std::string_view name, engine::GameObject& object) {
    // Handled before the split, because Water is not one of the looks accepted below.
    if (name == "BallCollider_Water") {
        BuildSplash(object);
        return true;
    }
    // ShootBall_Night splits into ShootBall and Night; a name without an underscore is refused.
    const std::size_t cut = name.find('_');
    if (cut == std::string_view::npos) return false;
    const std::string_view kind = name.substr(0, cut), look = name.substr(cut + 1);
    // Checked here because PaletteOf would quietly give an unknown look the Hill colours. Each
    // refusal comes before anything is built, so a false result leaves the object untouched.
    if (look != "Hill" && look != "Night" && look != "Desert" && look != "Snow" && look != "Volcano") return false;
    if (kind == "ShootBall") BuildDebris(object, PaletteOf(look), SHOT);
    else if (kind == "BallCollider") BuildDebris(object, PaletteOf(look), BOUNCE);
    else return false;
    return true;
}

void RegisterParticleItems(engine::ObjectPool& pool) {
    for (std::string_view name : ParticleItemNames()) {
        // The builder captures its own copy of the name, so it does not depend on the loop
        // variable.
        std::string item(name);
        pool.RegisterItem(item, [item](engine::GameObject& o) { BuildParticleItem(item, o); });
    }
}

}  // namespace game
