/*
 * Assembles the inactive relic item: three layered sprites posed by the item's own animator, plus
 * the child groups Pulse and Particles, each with its own animator. The functions that add states
 * fill one animator each, with tracks that reach children by name, so those names must agree with
 * the ones BuildItemTemplate gives. An AnimatorEntry beside each animator puts it back at rest
 * when its object is enabled. Many states carry a second set of tracks for reduced motion, which
 * keeps the fades and drops the movement.
 */
#include "prefabs/board/ItemTemplate.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "prefabs/TrackBuilder.h"
#include "prefabs/board/BoardLayout.h"
#include "presentation/items/Item.h"

namespace Prefabs::Board {
namespace {

using Engine::Animator;
using Engine::GameObject;

// ---- Look -------------------------------------------------------------------------------------

// The relic sprites are drawn 128 pixels wide at 100 pixels a unit.
constexpr float RelicWorldSize = 1.28f;
// The scale that brings a relic sprite to its size on the cell: 1.36 / 1.28 = 1.0625. The glow
// scale below is 1.3 times that, about 1.38. Scale tracks hold absolute values, so they are
// written as multiples of these two.
constexpr float S = Layout::ItemSize / RelicWorldSize;
// Glows spread past the relic.
constexpr float G = S * 1.3f;
// The glow's alpha at rest. Idle starts its loop here and the states that lead into Idle end here,
// so a change made in one place keeps those joins smooth.
constexpr float GlowRest = 0.75f;
// Alpha 0 keeps the shade unseen until the Dark state raises it; the tracks change the alpha and
// leave the tint alone.
constexpr Engine::Color ShadeColor{0.22f, 0.16f, 0.32f, 0.0f};

// Sorting orders from the item's base order up.
constexpr int GlowPrevOrder = Layout::ItemOrder;
constexpr int GlowOrder = Layout::ItemOrder + 1;
constexpr int SpriteOrder = Layout::ItemOrder + 2;
constexpr int PulseGlowOrder = Layout::ItemOrder + 3;
constexpr int PulseSpriteOrder = Layout::ItemOrder + 4;
// Shared by the particle group's Glow and Shade. Apart from Idle, which clears both, no state
// animates the two together, so their order between themselves does not matter.
constexpr int FlashOrder = Layout::ItemOrder + 5;
constexpr int VortexOrder = Layout::ItemOrder + 6;
// This is 17, in front of the relic, and has nothing to do with Layout::LightOrder, which is -60
// and lies behind the cells.
constexpr int LightOrder = Layout::ItemOrder + 7;
// The topmost layer of an item, 10 + 8 = 18. Layers added here must stay below Layout::RockOrder,
// 40, or items would draw over the rocks.
constexpr int StarOrder = Layout::ItemOrder + 8;

// ---- Wake-up state ----------------------------------------------------------------------------

// Plays a resting state on an animator whenever the object wakes up, so a pooled item that comes
// back starts from rest.
class AnimatorEntry final : public Engine::Behaviour {
public:
    // The named state must exist on the animator by the time the object is enabled.
    AnimatorEntry(Animator* animator, std::string state)
        : mAnimator(animator), mState(std::move(state)) {}

protected:
    void OnEnable() override { mAnimator->Play(mState, 0, 0.0f); }
    // Points a copied item's entry at the copy's animator; otherwise waking the copy would restart
    // the template's.
    void OnCloned(const Engine::CloneMap& map) override { mAnimator = map.Map(mAnimator); }

private:
    // Not owned: it is a component on the same object.
    Animator* mAnimator;
    std::string mState;
};

// ---- The item's own states --------------------------------------------------------------------

// A state's pose under reduced motion: the relic at its rest size and angle, only its alphas
// animated (a fade, a flash of its glow).
std::vector<Animator::Track> StillPose(const Keys& sprite, const Keys& glow,
                                       const Keys& glowPrev = {{0.0f, 0.0f}}) {
    // Size and angle have a single key at 0 s, so they hold still for the whole state and also
    // clear what an interrupted state left behind, such as a half-turned sprite. The old glow is
    // hidden unless a caller passes keys for it, as MergeOut does.
    return {Scale("Sprite", {{0.0f, S}}),      Alpha("Sprite", sprite),
            Scale("Glow", {{0.0f, G}}),        Alpha("Glow", glow),
            Scale("GlowPrev", {{0.0f, G}}),    Alpha("GlowPrev", glowPrev),
            Rotation("Sprite", {{0.0f, 0.0f}})};
}

// Fills the item's animator. Appear, MergeOut and the UndoMergeIn states run on into Idle, and
// Disappear into Disappeared. The MergeIn states and UndoMergeOut name no next state, so nothing
// here takes them back to Idle. UndoMergeOut ends with the sprite at 0.85 of its rest size and the
// glow at 0.3, which is where UndoMergeInFade starts, so with full motion the second can follow
// the first without a jump.
void AddItemStates(Animator& animator) {
    // Each state poses all three sprites, so none keeps a pose from the state before.
    Animator::State idle =
        State("Idle", 2.4f,
              {Scale("Sprite", {{0.0f, S}}), Alpha("Sprite", {{0.0f, 1.0f}}),
               Scale("Glow", {{0.0f, G}, {1.2f, G * 1.06f}, {2.4f, G}}),
               Alpha("Glow", {{0.0f, GlowRest}, {1.2f, 0.95f}, {2.4f, GlowRest}}),
               Alpha("GlowPrev", {{0.0f, 0.0f}}), Rotation("Sprite", {{0.0f, 0.0f}})},
              {}, true);
    idle.ambient = true;  // the glow breathes
    // State has no parameter for the ambient flag, so Idle is built first, marked and then added.
    // Its last keys repeat its first ones, which lets the 2.4 s loop restart unseen.
    animator.AddState(idle);
    // The sprite is opaque by 0.15 s, before it peaks at 1.15 times its rest size at 0.22 s, so
    // the overshoot is seen in full. The still version has no pop to show and spreads the fade
    // over the whole 0.35 s.
    animator.AddState(
        Still(State("Appear", 0.35f,
                    {Scale("Sprite", {{0.0f, 0.0f}, {0.22f, S * 1.15f}, {0.35f, S}}),
                     Alpha("Sprite", {{0.0f, 0.0f}, {0.15f, 1.0f}}),
                     Scale("Glow", {{0.0f, G * 0.5f}, {0.35f, G}}),
                     Alpha("Glow", {{0.0f, 0.0f}, {0.35f, GlowRest}}),
                     Alpha("GlowPrev", {{0.0f, 0.0f}}), Rotation("Sprite", {{0.0f, 0.0f}})},
                    "Idle"),
              StillPose({{0.0f, 0.0f}, {0.35f, 1.0f}}, {{0.0f, 0.0f}, {0.35f, GlowRest}})));
    // The relic swells for 0.1 s, then shrinks to nothing while it turns 40 degrees, and its glow
    // widens as it fades. Both alphas reach 0 at the very end, so handing over to Disappeared
    // changes nothing on screen.
    animator.AddState(Still(
        State("Disappear", 0.3f,
              {Scale("Sprite", {{0.0f, S}, {0.1f, S * 1.15f}, {0.3f, 0.0f}}),
               Alpha("Sprite", {{0.0f, 1.0f}, {0.3f, 0.0f}}),
               Scale("Glow", {{0.0f, G}, {0.3f, G * 1.3f}}),
               Alpha("Glow", {{0.0f, GlowRest}, {0.3f, 0.0f}}), Alpha("GlowPrev", {{0.0f, 0.0f}}),
               Rotation("Sprite", {{0.0f, 0.0f}, {0.3f, 40.0f}})},
              "Disappeared"),
        StillPose({{0.0f, 1.0f}, {0.3f, 0.0f}}, {{0.0f, GlowRest}, {0.3f, 0.0f}})));
    // Holds the item invisible and turns the sprite back from the 40 degrees Disappear left it at.
    // The glows need no scale here, since their alpha is 0.
    animator.AddState(State("Disappeared", 0.0f,
                            {Scale("Sprite", {{0.0f, 0.0f}}), Alpha("Sprite", {{0.0f, 0.0f}}),
                             Alpha("Glow", {{0.0f, 0.0f}}), Alpha("GlowPrev", {{0.0f, 0.0f}}),
                             Rotation("Sprite", {{0.0f, 0.0f}})}));
    // The receiver of a merge gathers itself while the other flies in.
    animator.AddState(
        Still(State("MergeIn", 0.3f,
                    {Scale("Sprite", {{0.0f, S}, {0.3f, S * 0.9f}}),
                     Alpha("Sprite", {{0.0f, 1.0f}}), Scale("Glow", {{0.0f, G}, {0.3f, G * 1.1f}}),
                     Alpha("Glow", {{0.0f, GlowRest}, {0.3f, 1.0f}}),
                     Alpha("GlowPrev", {{0.0f, 0.0f}}), Rotation("Sprite", {{0.0f, 0.0f}})}),
              StillPose({{0.0f, 1.0f}}, {{0.0f, GlowRest}, {0.3f, 1.0f}})));
    // Ends half faded rather than gone: sprite at 0.7 of its size and alpha 0.5, glow at 0.3.
    // UndoMergeInFast starts from the same numbers, so change them in both.
    animator.AddState(
        Still(State("MergeInFast", 0.2f,
                    {Scale("Sprite", {{0.0f, S}, {0.2f, S * 0.7f}}),
                     Alpha("Sprite", {{0.0f, 1.0f}, {0.2f, 0.5f}}), Scale("Glow", {{0.0f, G}}),
                     Alpha("Glow", {{0.0f, GlowRest}, {0.2f, 0.3f}}),
                     Alpha("GlowPrev", {{0.0f, 0.0f}}), Rotation("Sprite", {{0.0f, 0.0f}})}),
              StillPose({{0.0f, 1.0f}, {0.2f, 0.5f}}, {{0.0f, GlowRest}, {0.2f, 0.3f}})));
    // The merged-in item shrinks and fades on its way.
    animator.AddState(Still(
        State("MergeInFade", 0.4f,
              {Scale("Sprite", {{0.0f, S}, {0.4f, S * 0.7f}}),
               Alpha("Sprite", {{0.0f, 1.0f}, {0.25f, 0.6f}, {0.4f, 0.0f}}),
               Scale("Glow", {{0.0f, G}}), Alpha("Glow", {{0.0f, GlowRest}, {0.3f, 0.0f}}),
               Alpha("GlowPrev", {{0.0f, 0.0f}}), Rotation("Sprite", {{0.0f, 0.0f}})}),
        StillPose({{0.0f, 1.0f}, {0.25f, 0.6f}, {0.4f, 0.0f}}, {{0.0f, GlowRest}, {0.3f, 0.0f}})));
    // The new level pops out of the old level's glow.
    animator.AddState(Still(
        State("MergeOut", 0.4f,
              {Scale("Sprite", {{0.0f, S * 0.6f}, {0.2f, S * 1.25f}, {0.4f, S}}),
               Alpha("Sprite", {{0.0f, 1.0f}}),
               Rotation("Sprite", {{0.0f, 0.0f}, {0.12f, -9.0f}, {0.26f, 6.0f}, {0.4f, 0.0f}}),
               Scale("Glow", {{0.0f, G * 0.6f}, {0.25f, G * 1.15f}, {0.4f, G}}),
               Alpha("Glow", {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.4f, GlowRest}}),
               Scale("GlowPrev", {{0.0f, G}, {0.4f, G * 1.5f}}),
               Alpha("GlowPrev", {{0.0f, 1.0f}, {0.4f, 0.0f}})},
              "Idle"),
        StillPose({{0.0f, 0.3f}, {0.15f, 1.0f}},
                  {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.25f, 1.0f}, {0.4f, GlowRest}},
                  {{0.0f, 1.0f}, {0.2f, 0.0f}})));
    // Undo: the re-created item grows back out of the merge cell.
    animator.AddState(
        Still(State("UndoMergeIn", 0.3f,
                    {Scale("Sprite", {{0.0f, S * 0.6f}, {0.3f, S}}),
                     Alpha("Sprite", {{0.0f, 0.0f}, {0.2f, 1.0f}}), Scale("Glow", {{0.0f, G}}),
                     Alpha("Glow", {{0.0f, 0.0f}, {0.3f, GlowRest}}),
                     Alpha("GlowPrev", {{0.0f, 0.0f}}), Rotation("Sprite", {{0.0f, 0.0f}})},
                    "Idle"),
              StillPose({{0.0f, 0.0f}, {0.2f, 1.0f}}, {{0.0f, 0.0f}, {0.3f, GlowRest}})));
    // Runs MergeInFast backwards from its last pose, a little slower at 0.25 s instead of 0.2 s,
    // and then goes on to Idle.
    animator.AddState(
        Still(State("UndoMergeInFast", 0.25f,
                    {Scale("Sprite", {{0.0f, S * 0.7f}, {0.25f, S}}),
                     Alpha("Sprite", {{0.0f, 0.5f}, {0.25f, 1.0f}}), Scale("Glow", {{0.0f, G}}),
                     Alpha("Glow", {{0.0f, 0.3f}, {0.25f, GlowRest}}),
                     Alpha("GlowPrev", {{0.0f, 0.0f}}), Rotation("Sprite", {{0.0f, 0.0f}})},
                    "Idle"),
              StillPose({{0.0f, 0.5f}, {0.25f, 1.0f}}, {{0.0f, 0.3f}, {0.25f, GlowRest}})));
    // Undo: the receiver settles back into its old level.
    animator.AddState(Still(
        State("UndoMergeInFade", 0.3f,
              {Scale("Sprite", {{0.0f, S * 0.85f}, {0.3f, S}}), Alpha("Sprite", {{0.0f, 1.0f}}),
               Scale("Glow", {{0.0f, G}}), Alpha("Glow", {{0.0f, 0.3f}, {0.3f, GlowRest}}),
               Alpha("GlowPrev", {{0.0f, 0.0f}}), Rotation("Sprite", {{0.0f, 0.0f}})},
              "Idle"),
        StillPose({{0.0f, 1.0f}}, {{0.0f, 0.3f}, {0.3f, GlowRest}})));
    // Undo: the merged item shudders and splits.
    animator.AddState(
        Still(State("UndoMergeOut", 0.3f,
                    {Scale("Sprite", {{0.0f, S}, {0.1f, S * 1.12f}, {0.3f, S * 0.85f}}),
                     Alpha("Sprite", {{0.0f, 1.0f}}),
                     Rotation("Sprite", {{0.0f, 0.0f}, {0.1f, 7.0f}, {0.2f, -5.0f}, {0.3f, 0.0f}}),
                     Scale("Glow", {{0.0f, G}}), Alpha("Glow", {{0.0f, GlowRest}, {0.3f, 0.3f}}),
                     Alpha("GlowPrev", {{0.0f, 0.0f}})}),
              StillPose({{0.0f, 1.0f}, {0.3f, 0.6f}}, {{0.0f, GlowRest}, {0.3f, 0.3f}})));
}

// ---- Pulse ------------------------------------------------------------------------------------

void AddPulseStates(Animator& animator) {
    // Only the alphas are set: with both at 0 the size does not matter, and Show and Pulsing set
    // their own.
    animator.AddState(
        State("Hidden", 0.0f, {Alpha("Glow", {{0.0f, 0.0f}}), Alpha("Sprite", {{0.0f, 0.0f}})}));
    // Under reduced motion the mark fades in at the size it then holds.
    animator.AddState(Still(
        State("Show", 0.3f,
              {Alpha("Glow", {{0.0f, 0.0f}, {0.3f, 0.5f}}), Scale("Glow", {{0.0f, G}}),
               Alpha("Sprite", {{0.0f, 0.0f}, {0.3f, 0.3f}}),
               Scale("Sprite", {{0.0f, S}, {0.3f, S * 1.1f}})},
              "Pulsing"),
        {Alpha("Glow", {{0.0f, 0.0f}, {0.3f, 0.5f}}), Scale("Glow", {{0.0f, G}}),
         Alpha("Sprite", {{0.0f, 0.0f}, {0.3f, 0.3f}}), Scale("Sprite", {{0.0f, S * 1.1f}})}));
    // Opens on the pose Show ends with: glow at alpha 0.5 and scale G, sprite at alpha 0.3 and 1.1
    // times S. The last keys repeat the first, so the loop has no seam. Glow and sprite grow as
    // they fade, which makes each beat seem to spread outwards.
    Animator::State pulsing =
        State("Pulsing", 1.2f,
              {Alpha("Glow", {{0.0f, 0.5f}, {0.6f, 0.15f}, {1.2f, 0.5f}}),
               Scale("Glow", {{0.0f, G}, {0.6f, G * 1.2f}, {1.2f, G}}),
               Alpha("Sprite", {{0.0f, 0.3f}, {0.6f, 0.0f}, {1.2f, 0.3f}}),
               Scale("Sprite", {{0.0f, S * 1.1f}, {0.6f, S * 1.25f}, {1.2f, S * 1.1f}})},
              {}, true);
    // Held at its first pose, it still marks the relics a booster may pick.
    pulsing.ambient = true;
    // No still tracks are given, since the ambient flag already covers reduced motion for this
    // loop.
    animator.AddState(pulsing);
    // Hide may cut in at any point of the pulse, so it starts from fixed values inside the range
    // Pulsing moves through: 0.4 for the glow, between 0.15 and 0.5, and 0.2 for the sprite,
    // between 0 and 0.3. It moves nothing, so it needs no still version.
    animator.AddState(State("Hide", 0.25f,
                            {Alpha("Glow", {{0.0f, 0.4f}, {0.25f, 0.0f}}),
                             Alpha("Sprite", {{0.0f, 0.2f}, {0.25f, 0.0f}})},
                            "Hidden"));
    // Only Show and Hide get transitions. Pulsing and Hidden are reached as the next states of
    // those two, and Hidden also through the AnimatorEntry.
    animator.AddTransition({"", "Show", "Show"});
    animator.AddTransition({"", "Hide", "Hide"});
}

// ---- Particles --------------------------------------------------------------------------------

// Every effect ends with its objects switched off, so the next one starts its burst afresh. Under
// reduced motion the bursts still run but are not drawn, and the flash stays its size: what
// shows the effect is the flash's light alone.
void AddParticleStates(Animator& animator) {
    // Switches the object on at 0 s and off at the given time. Active tracks are stepped, so it
    // stays fully on in between. The time passed should match the state's length, as it does in
    // the states below.
    const auto off = [](const char* path, float at) {
        return Active(path, {{0.0f, 1.0f}, {at, 0.0f}});
    };
    // Makes the particles transparent without switching their object off, so the system runs as
    // usual under reduced motion.
    const auto hidden = [](const char* path) { return Alpha(path, {{0.0f, 0.0f}}); };
    // Switches off all three particle objects and clears both flashes, so an effect that was cut
    // short leaves nothing behind when the animator comes back to rest.
    animator.AddState(State("Idle", 0.0f,
                            {Active("Light", {{0.0f, 0.0f}}), Active("Vortex", {{0.0f, 0.0f}}),
                             Active("Star", {{0.0f, 0.0f}}), Alpha("Glow", {{0.0f, 0.0f}}),
                             Alpha("Shade", {{0.0f, 0.0f}})}));
    // The particles stay opaque until 0.4 s and fade by 0.6 s. The flash peaks early, at 0.1 s,
    // and grows from 0.4 to 1.4 times G, about 0.55 to 1.93.
    animator.AddState(Still(
        State("Star", 0.6f,
              {off("Star", 0.6f), Alpha("Star", {{0.0f, 1.0f}, {0.4f, 1.0f}, {0.6f, 0.0f}}),
               Alpha("Glow", {{0.0f, 0.0f}, {0.1f, 0.7f}, {0.45f, 0.0f}}),
               Scale("Glow", {{0.0f, G * 0.4f}, {0.45f, G * 1.4f}})},
              "Idle"),
        {off("Star", 0.6f), hidden("Star"),
         Alpha("Glow", {{0.0f, 0.0f}, {0.1f, 0.7f}, {0.45f, 0.0f}}), Scale("Glow", {{0.0f, G}})}));
    // The flash works the other way round from Star's: it starts at its brightest and widest and
    // closes in to 0.3 times G, while the particle object turns 300 degrees.
    animator.AddState(Still(
        State("Vortex", 0.6f,
              {off("Vortex", 0.6f), Alpha("Vortex", {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.6f, 0.0f}}),
               Rotation("Vortex", {{0.0f, 0.0f}, {0.6f, -300.0f}}),
               Alpha("Glow", {{0.0f, 0.5f}, {0.4f, 0.0f}}),
               Scale("Glow", {{0.0f, G * 1.2f}, {0.4f, G * 0.3f}})},
              "Idle"),
        {off("Vortex", 0.6f), hidden("Vortex"), Alpha("Glow", {{0.0f, 0.5f}, {0.4f, 0.0f}}),
         Scale("Glow", {{0.0f, G}})}));
    // The strongest flash, reaching full alpha at 0.08 s and 1.8 times G. The still version holds
    // it at 1.3 times G rather than G, so it keeps some of that reach without growing.
    animator.AddState(Still(
        State("Light", 0.6f,
              {off("Light", 0.6f), Alpha("Light", {{0.0f, 1.0f}, {0.35f, 1.0f}, {0.6f, 0.0f}}),
               Alpha("Glow", {{0.0f, 0.0f}, {0.08f, 1.0f}, {0.5f, 0.0f}}),
               Scale("Glow", {{0.0f, G * 0.5f}, {0.5f, G * 1.8f}})},
              "Idle"),
        {off("Light", 0.6f), hidden("Light"),
         Alpha("Glow", {{0.0f, 0.0f}, {0.08f, 1.0f}, {0.5f, 0.0f}}),
         Scale("Glow", {{0.0f, G * 1.3f}})}));
    // Borrows the Vortex particles, turned the opposite way and for 0.5 s instead of 0.6 s, and
    // darkens the relic with Shade where the others light it with Glow. The burst can outlive the
    // state, as particles last up to 0.55 s, but their alpha is already 0 when the object goes
    // off.
    animator.AddState(Still(
        State("Dark", 0.5f,
              {off("Vortex", 0.5f), Alpha("Vortex", {{0.0f, 0.0f}, {0.1f, 0.8f}, {0.5f, 0.0f}}),
               Rotation("Vortex", {{0.0f, 0.0f}, {0.5f, 260.0f}}),
               Alpha("Shade", {{0.0f, 0.0f}, {0.1f, 0.8f}, {0.5f, 0.0f}}),
               Scale("Shade", {{0.0f, G * 1.4f}, {0.5f, G * 0.6f}})},
              "Idle"),
        {off("Vortex", 0.5f), hidden("Vortex"),
         Alpha("Shade", {{0.0f, 0.0f}, {0.1f, 0.8f}, {0.5f, 0.0f}}), Scale("Shade", {{0.0f, G}})}));
}

// Unlike Prefabs::AddSprite, this sets no position, scale or colour: the child stays at its
// parent's origin and the animator tracks give it size and alpha. The sprite may be left null, as
// it is for the relic and its glows.
Engine::SpriteRenderer* AddSprite(GameObject& parent, const char* name, int order,
                                  std::shared_ptr<const Engine::Sprite> sprite = nullptr) {
    auto* object = GameObject::Create(name, &parent);
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSortingOrder(order);
    renderer->SetSprite(std::move(sprite));
    return renderer;
}

Engine::ParticleSystemRenderer* AddParticles(GameObject& parent, const char* name, int order,
                                             const Engine::ParticleSystem::Settings& settings) {
    auto* object = GameObject::Create(name, &parent);
    object->AddComponent<Engine::ParticleSystem>()->Main() = settings;
    auto* renderer = object->AddComponent<Engine::ParticleSystemRenderer>();
    renderer->SetSortingOrder(order);
    // Left off until an effect's Active track turns it on. With playOnAwake set, that switch is
    // what fires the burst, so an object left on would not fire again.
    object->SetActive(false);
    return renderer;
}

// Settings for a one-shot burst; the arguments are the count, the speed range, the size range, the
// size at the end as a factor of the start, and the spawn radius.
Engine::ParticleSystem::Settings Burst(int count, float speedMin, float speedMax, float sizeMin,
                                       float sizeMax, float endSize, float radius) {
    Engine::ParticleSystem::Settings settings;
    settings.duration = 0.6f;
    settings.looping = false;
    settings.playOnAwake = true;
    settings.rateOverTime = 0.0f;
    // All particles leave at 0 s and none follow, as the rate is 0. The longest lifetime, 0.55 s,
    // fits within the 0.6 s duration, so the burst is over before a 0.6 s effect switches its
    // object off.
    settings.bursts = {{0.0f, count}};
    settings.lifetimeMin = 0.3f;
    settings.lifetimeMax = 0.55f;
    settings.speedMin = speedMin;
    settings.speedMax = speedMax;
    settings.sizeMin = sizeMin;
    settings.sizeMax = sizeMax;
    // Below 1 the particles shrink, above 1 they grow: Vortex passes 0.2, so a size of 0.5 ends at
    // 0.1, while Light passes 1.6, so 0.4 ends at 0.64.
    settings.endSizeMultiplier = endSize;
    settings.radius = radius;
    settings.rotationMax = 360.0f;
    settings.angularVelocity = 240.0f;
    settings.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    settings.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    return settings;
}

}  // namespace

// Returns the Item component of the new template, which hangs under parent. The atlas may be null:
// the flash and the shade then simply have no sprite.
Game::Mechanics::Item* BuildItemTemplate(Engine::GameObject& parent,
                                         std::shared_ptr<const Engine::SpriteAtlas> atlas) {
    auto* object = GameObject::Create("ItemTemplate", &parent);
    // Switched off before anything is added, so the template itself stays at rest and only copies
    // that are switched on come to life.
    object->SetActive(false);
    auto* item = object->AddComponent<Game::Mechanics::Item>();
    // The item shares ownership, so the atlas lives at least as long as the template.
    item->Atlas = atlas;
    item->Group = object->AddComponent<Engine::SpriteGroup>();

    // The names of these three children are the paths used in AddItemStates and StillPose; rename
    // one here and its tracks no longer find it.
    item->SpriteGlowPrev = AddSprite(*object, "GlowPrev", GlowPrevOrder);
    item->SpriteGlow = AddSprite(*object, "Glow", GlowOrder);
    item->SpriteItem = AddSprite(*object, "Sprite", SpriteOrder);
    item->Animator = object->AddComponent<Animator>();
    AddItemStates(*item->Animator);
    // Added after the states, so that Idle already exists whenever the entry plays it.
    object->AddComponent<AnimatorEntry>(item->Animator, "Idle");

    // A child with its own animator, so the mark can pulse while the item plays its own states.
    // Glow and Sprite in the pulse tracks mean the children of this object, not the item's sprites
    // of the same names.
    auto* pulse = GameObject::Create("Pulse", object);
    item->SpritePulseGlow = AddSprite(*pulse, "Glow", PulseGlowOrder);
    item->SpritePulseItem = AddSprite(*pulse, "Sprite", PulseSpriteOrder);
    item->Pulse = pulse->AddComponent<Animator>();
    AddPulseStates(*item->Pulse);
    pulse->AddComponent<AnimatorEntry>(item->Pulse, "Hidden");

    auto* particles = GameObject::Create("Particles", object);
    const auto flash = atlas != nullptr ? atlas->GetSprite("Big_Glow_5") : nullptr;
    item->SpriteParticleGlow = AddSprite(*particles, "Glow", FlashOrder, flash);
    auto* shade = AddSprite(*particles, "Shade", FlashOrder,
                            atlas != nullptr ? atlas->GetSprite("Big_Glow_9") : nullptr);
    // The shade is not stored on the item, since only the Dark state's tracks drive it, so its
    // tint has to be set here.
    shade->SetColor(ShadeColor);
    // Few, slow particles spread over a radius of 0.55, which gives the turning of this object
    // something to swing round. Light and Star start close to the centre and fly out faster.
    item->SpriteParticleVortex = AddParticles(*particles, "Vortex", VortexOrder,
                                              Burst(12, 0.2f, 0.7f, 0.3f, 0.5f, 0.2f, 0.55f));
    item->SpriteParticleLight = AddParticles(*particles, "Light", LightOrder,
                                             Burst(18, 0.8f, 2.0f, 0.2f, 0.4f, 1.6f, 0.1f));
    item->SpriteParticleStar = AddParticles(*particles, "Star", StarOrder,
                                            Burst(14, 1.2f, 2.4f, 0.18f, 0.34f, 0.3f, 0.2f));
    item->Particle = particles->AddComponent<Animator>();
    AddParticleStates(*item->Particle);
    // Each effect also returns to Idle by itself; this entry covers an item that was switched off
    // in the middle of one.
    particles->AddComponent<AnimatorEntry>(item->Particle, "Idle");
    return item;
}

}  // namespace Prefabs::Board
