/*
 * Puts a service on a new game object, with SDK and attribution objects writing to the same
 * directory, and parses the line files they leave there. Each MakeService call replaces mSdk and
 * mAttribution, so these belong to the newest service only. Tests that make several services give
 * each a directory name when their files must stay apart.
 */
#pragma once

// An analytics service over the real SDK stand-in writing to a temporary data directory, and
// the lines it wrote, read back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>  // the event lines, read back

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "platform/analytics/AnalyticsService.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/AttributionSdk.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDirectory.h"

namespace AnalyticsSupport {

// A missing file gives an empty list, as the stream never opens, while a line that is not valid
// JSON throws. The ordered type keeps keys as written, so tests can compare dumped text.
inline std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::ordered_json::parse(line));
    }
    return lines;
}

class AnalyticsTest : public Support::EngineTest {
protected:
    AnalyticsTest() { SetFrameDelta(0.1f); }

    // A service whose files live in DATA/directory.
    Platform::Analytics::AnalyticsService& MakeService(
        Sdk::Analytics::AnalyticsSettings settings = {}, const std::string& directory = "") {
        const auto path = Data(directory);
        // Does nothing when the directory is already there, so services may share one.
        std::filesystem::create_directories(path);
        mAttribution = std::make_shared<Sdk::Analytics::AttributionSdk>(path);
        mSdk = std::make_shared<Sdk::Analytics::AnalyticsSdk>(Sdk::Analytics::AnalyticsSdk::Options{
            std::move(settings), path, std::nullopt, std::nullopt});
        return *Engine::GameObject::Create("Integration")
                    ->AddComponent<Platform::Analytics::AnalyticsService>(mSdk, mAttribution);
    }

    std::filesystem::path Data(const std::string& directory = "") const {
        // Appending an empty name would add a trailing separator, so the root is returned as it
        // is.
        return directory.empty() ? mData.Path() : mData.Path() / directory;
    }
    // Writes to the top directory only; a service in a named directory needs its own file.
    void WriteRemoteConfig(const std::string& text) {
        std::ofstream(Data() / "remote-config.json", std::ios::binary) << text;
    }
    std::vector<nlohmann::ordered_json> Events(const std::string& directory = "") const {
        return ReadLines(Data(directory) / "analytics.jsonl");
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& line : Events()) {
            names.push_back(line["name"]);
        }
        return names;
    }

    std::shared_ptr<Sdk::Analytics::AnalyticsSdk> mSdk;
    std::shared_ptr<Sdk::Analytics::AttributionSdk> mAttribution;

private:
    Support::TempDirectory mData;
};

}  // namespace AnalyticsSupport
