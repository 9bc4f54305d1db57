/*
 * Puts the engine into a known state around a test and turns pointer calls into events for the
 * headless backend. The engine's state is static and outlives a fixture, so it is reset both
 * before and after. Injected events take effect when Step() runs a frame.
 */
#include "tests/support/EngineTest.h"

#include "engine/anim/AmbientMotion.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

namespace Support {
namespace {

// The fixed screen size and seed make layouts and random draws repeat from test to test.
void ResetEngine() {
    Engine::Scene::Clear();
    Engine::Time::Reset();
    Engine::Input::Reset();
    Engine::AmbientMotion::Reset();
    Engine::EventSystem::Reset();
    Engine::Application::Reset();
    Engine::Screen::SetSize(1080, 1920);
    Engine::Random::Seed(1);
}

}  // namespace

// The reset comes first, so the runtime starts on clean state. It is built on mBackend, which is
// declared before it and so outlives it.
EngineTest::EngineTest() {
    ResetEngine();
    mRuntime = std::make_unique<Engine::Runtime>(mBackend);
}

// Runs while the runtime and the backend still exist, as members are destroyed after the body.
EngineTest::~EngineTest() {
    ResetEngine();
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        mRuntime->Tick();
    }
}

void EngineTest::MouseMove(Engine::Vector2 position) {
    mBackend.Inject(Engine::MouseMoveEvent{position});
}

// A button event carries no position, so the move must go in first for the press to land there.
void EngineTest::MouseDown(Engine::Vector2 position) {
    MouseMove(position);
    mBackend.Inject(Engine::MouseButtonEvent{0, true});
}

void EngineTest::MouseUp(Engine::Vector2 position) {
    MouseMove(position);
    mBackend.Inject(Engine::MouseButtonEvent{0, false});
}

// Touch events carry their own position; the same finger id, 0, ties begin, move and end together.
void EngineTest::TouchBegin(Engine::Vector2 position) {
    mBackend.Inject(Engine::TouchEvent{0, Engine::TouchPhase::Began, position});
}

void EngineTest::TouchMove(Engine::Vector2 position) {
    mBackend.Inject(Engine::TouchEvent{0, Engine::TouchPhase::Moved, position});
}

void EngineTest::TouchEnd(Engine::Vector2 position) {
    mBackend.Inject(Engine::TouchEvent{0, Engine::TouchPhase::Ended, position});
}

std::vector<std::string> ErrorLines(const Engine::LogCapture& log) {
    std::vector<std::string> errors;
    for (const Engine::LogLine& line : log.Lines()) {
        if (line.level == Engine::LogLevel::Error) {
            errors.push_back(line.message);
        }
    }
    return errors;
}

}  // namespace Support
