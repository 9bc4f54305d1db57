#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/Runtime.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Support {

// A fresh engine for every test: empty scene, clock at zero, no input, a headless backend with
// a fixed frame delta. Step() runs frames exactly as the binary does.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1);
    void SetFrameDelta(float delta) { mBackend.SetFrameDelta(delta); }
    Engine::HeadlessBackend& Backend() { return mBackend; }
    Engine::Runtime& Runtime() { return *mRuntime; }

    // Pointer input for the next frame, as the mouse or as the first finger.
    void MouseMove(Engine::Vector2 position);
    void MouseDown(Engine::Vector2 position);
    void MouseUp(Engine::Vector2 position);
    void TouchBegin(Engine::Vector2 position);
    void TouchMove(Engine::Vector2 position);
    void TouchEnd(Engine::Vector2 position);

private:
    Engine::HeadlessBackend mBackend;
    std::unique_ptr<Engine::Runtime> mRuntime;
};

// A log listener for as long as it lives, for a test that acts on a line the moment it is logged
// (a capture keeps only the line). It runs on the thread that logs.
class LogListener {
public:
    explicit LogListener(Engine::Log::Listener listener)
        : mId(Engine::Log::AddListener(std::move(listener))) {}
    ~LogListener() { Engine::Log::RemoveListener(mId); }
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    int mId;
};

// The texts of the error lines a capture holds, in order.
std::vector<std::string> ErrorLines(const Engine::LogCapture& log);

}  // namespace Support
