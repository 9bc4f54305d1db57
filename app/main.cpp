// The pellucorva binary: reads the command line, picks a backend and runs the frame loop.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "engine/backends/Runtime.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Random.h"

namespace {

constexpr int UsageExitCode = 2;

std::uint32_t SeedFromClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now ^ (now >> 32));
}

int RunHeadless(const App::Options& options) {
    Engine::HeadlessBackend backend(options.frameDelta.value_or(Engine::HeadlessBackend::DefaultDelta));
    Engine::Runtime runtime(backend);
    const std::int64_t frames = runtime.Run(options.frames);
    std::cout << "{\"frames\":" << frames << "}" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = App::ParseCommandLine(arguments);
    if (const auto* error = std::get_if<App::UsageError>(&parsed)) {
        std::fprintf(stderr, "pellucorva: %s\n", error->message.c_str());
        return UsageExitCode;
    }
    const auto& options = std::get<App::Options>(parsed);
    if (options.help) {
        std::cout << App::HelpText();
        return 0;
    }
    Engine::Random::Seed(options.seed.value_or(SeedFromClock()));
    if (!options.headless) {
        std::fprintf(stderr, "pellucorva: no window backend in this build yet; run with --headless\n");
        return UsageExitCode;
    }
    return RunHeadless(options);
}
