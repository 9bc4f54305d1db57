/*
 * Keeps a start pose for each rock, hands the rocks to the physics simulation on a burst and takes
 * them back to those poses afterwards. Start must have filled mRocks before either happens.
 * ExplodeAnimated runs a watcher act that deactivates rocks after they fall or fade, while
 * RestoreAnimated only builds an act for the caller to run; the first action of that act stops the
 * watcher. The acts hold shared pointers to the RockInfo objects and reach body, transform and
 * sprite through them.
 */
#include "presentation/scenery/Rocks.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AmbientMotion.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "framework/Extensions.h"
#include "sequencer/Easings.h"

namespace Game::Mechanics {
namespace {

// A uniform point on the unit sphere, seen from above and normalised: a random direction in the
// plane.
Engine::Vector2 RandomPlanarDirection() {
    // Normalising cancels the radius, so away from the poles the angle alone decides the
    // direction. The draw for z still advances the shared random sequence, and removing it would
    // shift every later number.
    const float z = Engine::Random::Range(-1.0f, 1.0f);
    const float angle = Engine::Random::Range(0.0f, 6.28318530718f);
    const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Engine::Vector2 onSphere{radius * std::cos(angle), radius * std::sin(angle)};
    const float length = onSphere.Magnitude();
    // The poles have no planar direction; any will do for them.
    return length > 1e-6f ? onSphere * (1.0f / length) : Engine::Vector2{1.0f, 0.0f};
}

}  // namespace

// ---- RockInfo ---------------------------------------------------------------------------------

Rocks::RockInfo::RockInfo(Engine::Rigidbody2D& body)
    : Body(&body),
      Transform(&body.GetTransform()),
      Sprite(body.GetGameObject().GetComponent<Engine::SpriteRenderer>()),
      StartPosition(body.GetTransform().Position().XY()),
      StartRotation(body.GetTransform().LocalRotationZ()) {
    Body->SetIsKinematic(true);
}

void Rocks::RockInfo::Restore(Frame::Act::AnimateStates state, float progress) {
    if (state == Frame::Act::AnimateStates::Start) {
        // Despite the name, this is where the rock lies when the return begins; the target is
        // StartPosition. Only the Start call records it, so later progress calls depend on that
        // one having come first.
        mFinishPosition = Transform->Position().XY();
        // A tumbled rock turns back the shorter way and lands on its start angle exactly.
        mFinishRotation =
            StartRotation + std::remainder(Transform->LocalRotationZ() - StartRotation, 360.0f);
        Body->SetIsKinematic(true);
        Body->GetGameObject().SetActive(true);
    }
    const float p = Frame::Easings::EaseOutCubic(0.0f, 1.0f, progress);
    const Engine::Vector2 position = mFinishPosition + (StartPosition - mFinishPosition) * p;
    Transform->SetPosition({position.x, position.y, OrderZ});
    // With a start angle of 10 and a rock lying at 350, the remainder is -20, so the turn runs
    // from -10 up to 10 instead of back through 340 degrees.
    Transform->SetLocalRotationZ(mFinishRotation + (StartRotation - mFinishRotation) * p);
    // A rock faded out under reduced motion stands at its place already: it fades back in.
    SetAlpha(Engine::AmbientMotion::IsReduced() ? progress : 1.0f);
}

void Rocks::RockInfo::SetAlpha(float alpha) {
    if (Sprite != nullptr) {
        Engine::Color color = Sprite->GetColor();
        color.a = alpha;
        Sprite->SetColor(color);
    }
}

// ---- Rocks ------------------------------------------------------------------------------------

void Rocks::Start() {
    mRocks.clear();
    for (Engine::Rigidbody2D* body :
         GetGameObject().GetComponentsInChildren<Engine::Rigidbody2D>(true)) {
        mRocks.push_back(std::make_shared<RockInfo>(*body));
    }
}

bool Rocks::IsWatching() const {
    return mWatcher != nullptr && !mWatcher->IsDone();
}

void Rocks::StopWatching() {
    if (mWatcher != nullptr) {
        mWatcher->Dispose();
        mWatcher = nullptr;
    }
}

void Rocks::ExplodeAnimated(Engine::Vector2 position, float force) {
    const bool still = Engine::AmbientMotion::IsReduced();
    for (const auto& rock : mRocks) {
        // Drawn under reduced motion too, so that the game's random sequence stays the same.
        const Engine::Vector2 point = position + RandomPlanarDirection() * 0.5f;
        if (still) {
            continue;
        }
        rock->Body->SetIsKinematic(false);
        // The push grows with the rock's distance from the burst: an offset of 2 with force 2
        // gives length 4, which the cap scales by 3/4 to 3. A rock whose start is exactly at the
        // position gets no push.
        Engine::Vector2 impulse = (rock->StartPosition - position) * force;
        const float length = impulse.Magnitude();
        if (length > ImpulseMax) {
            impulse = impulse * (ImpulseMax / length);
        }
        // The contact point lies half a unit from the burst centre, not at the rock's own centre,
        // so the push can also make the rock spin.
        rock->Body->AddForceAtPosition(impulse, point, Engine::ForceMode2D::Impulse);
    }

    // One watcher at a time: a burst that follows another takes over its rocks.
    StopWatching();
    mWatcher = Frame::Act::Run(still ? FadeOut() : WatchFalling());
}

std::shared_ptr<Frame::IAct> Rocks::WatchFalling() const {
    auto watch = Frame::Act::Sequence();
    // Returning true ends the act, which happens once every rock is inactive; a rock that comes to
    // rest above FallOutY keeps it running.
    Frame::Act::Update(watch, [rocks = mRocks] {
        bool anyActive = false;
        for (const auto& rock : rocks) {
            Engine::GameObject& object = rock->Body->GetGameObject();
            if (!object.ActiveSelf()) {
                continue;
            }
            if (rock->Transform->Position().y < FallOutY) {
                object.SetActive(false);
            } else {
                anyActive = true;
            }
        }
        return !anyActive;
    });
    return watch;
}

std::shared_ptr<Frame::IAct> Rocks::FadeOut() const {
    auto fade = Frame::Act::Sequence();
    Frame::Act::Animate(fade, StillBreakTime,
                        [rocks = mRocks](Frame::Act::AnimateStates, float progress) {
                            for (const auto& rock : rocks) {
                                rock->SetAlpha(1.0f - progress);
                            }
                        });
    // Deactivated only after the fade, with alpha left at 0; Restore reactivates the rocks and
    // raises it again.
    Frame::Act::Action(fade, [rocks = mRocks] {
        for (const auto& rock : rocks) {
            rock->Body->GetGameObject().SetActive(false);
        }
    });
    return fade;
}

std::shared_ptr<Frame::IAct> Rocks::RestoreAnimated(float time, float step) {
    auto sequence = Frame::Act::Sequence();
    if (mRocks.empty()) {
        return sequence;
    }
    // The shuffle, the z order and the keystone's starting scale below are applied while the act
    // is built, not when it runs.
    const std::shared_ptr<RockInfo> keystone = mRocks.front();
    std::vector<std::shared_ptr<RockInfo>> others(mRocks.begin() + 1, mRocks.end());
    Frame::Extensions::RandomizeOrder(others);

    auto flow = Frame::Act::Flow();
    // The rocks are taken back from here on; a watcher still running would fight over them.
    Frame::Act::Action(flow, 0.0f, [this] { StopWatching(); });
    for (std::size_t k = 0; k < others.size(); ++k) {
        const std::shared_ptr<RockInfo> rock = others[k];
        rock->OrderZ = -0.1f * static_cast<float>(k + 1);
        Frame::Act::Animate(flow, static_cast<float>(k) * step, time,
                            [rock](Frame::Act::AnimateStates state, float progress) {
                                rock->Restore(state, progress);
                            });
    }
    const float keystoneFrom = Engine::AmbientMotion::IsReduced() ? 1.0f : KeystoneScale;
    keystone->Transform->SetLocalScale({keystoneFrom, keystoneFrom, keystoneFrom});
    // One step is left free before the keystone: with five others and a step of 0.1 they start at
    // 0 to 0.4 and the keystone at 0.6.
    Frame::Act::Animate(flow, static_cast<float>(others.size() + 1) * step, time,
                        [keystone](Frame::Act::AnimateStates state, float progress) {
                            keystone->Restore(state, progress);
                        });
    sequence->Add(flow);
    // Added to the sequence after the flow, so the bounce waits for every rock to be back. Under
    // reduced motion it runs from 1 to 1 and only takes up the time.
    Frame::Act::Animate(
        sequence, time, [keystone, keystoneFrom](Frame::Act::AnimateStates, float progress) {
            const float scale = Frame::Easings::EaseOutBounce(keystoneFrom, 1.0f, progress);
            keystone->Transform->SetLocalScale({scale, scale, scale});
        });
    return sequence;
}

}  // namespace Game::Mechanics
