/*
 * Folds five shared parameters, and then the values LevelsOf gives for the primary field, into one
 * 64-bit number, reading them through the root's container. The order of the Add calls is part of
 * the result: moving, adding or dropping one changes the number for the same game.
 */
#include "bootstrap/SessionChecksum.h"

#include "board/BoardLevels.h"
#include "board/Fields.h"
#include "bootstrap/Root.h"
#include "bootstrap/SharedParameters.h"
#include "framework/Container.h"
#include "level/Level.h"

namespace Game {
namespace {

// FNV-1a over the values' bytes: order-sensitive, and the same on every machine.
class Digest {
public:
    void Add(std::int64_t value) {
        // Shifting takes the low byte first whatever the machine's byte order; -1 goes in as eight
        // 0xff bytes.
        for (int byte = 0; byte < 8; ++byte) {
            mHash ^= static_cast<std::uint64_t>(value >> (byte * 8)) & 0xffu;
            mHash *= 0x100000001b3ull;
        }
    }
    std::uint64_t Value() const { return mHash; }

private:
    std::uint64_t mHash = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t SessionChecksum(const Root* root) {
    Digest digest;
    // Nothing is added here, so the result is the bare starting hash.
    if (root == nullptr || !root->IsStarted() || root->GetContainer() == nullptr) {
        return digest.Value();
    }
    auto& container = *root->GetContainer();
    namespace Shared = SharedParameters;
    digest.Add(Shared::Resolve(container, Shared::Score)->Value());
    digest.Add(Shared::Resolve(container, Shared::RoundNumber)->Value());
    digest.Add(Shared::Resolve(container, Shared::ItemLevel)->Value());
    digest.Add(Shared::Resolve(container, Shared::ScoreMax)->Value());
    digest.Add(Shared::Resolve(container, Shared::IsGameOver)->Value() ? 1 : 0);
    const auto level = container.Resolve<Mechanics::Level>();
    // Without a board the digest covers the five parameters alone.
    if (level != nullptr && level->GetFields() != nullptr) {
        for (const std::int32_t cell : Mechanics::LevelsOf(level->GetFields()->Primary())) {
            digest.Add(cell);
        }
    }
    return digest.Value();
}

}  // namespace Game
