/*
 * Walks the one list, All, for three jobs: registering a parameter per key, adding a storage entry
 * per saved key and binding each key that has a remote name. Register has to come before
 * AddRemoteKeys, which resolves its parameters at once.
 */
#include "bootstrap/SharedParameters.h"

#include <cassert>
#include <string>
#include <type_traits>
#include <vector>

#include "board/ItemsProvider.h"

#include "framework/ResolvedEntry.h"
#include "framework/Storage.h"
#include "platform/analytics/RemoteConfigParameters.h"

namespace Game::SharedParameters {
namespace {

template <class Each>
void ForEach(Each each) {
    // The comma fold calls each in the tuple's order; the keys differ in type, so the callback
    // must be generic.
    std::apply([&each](const auto&... key) { (each(key), ...); }, All);
}

}  // namespace

void Register(Frame::Container& container) {
    ForEach([&container]<class T>(const Key<T>& key) {
        container.Register<Frame::Signals::Parameter<T>>(
            std::string(key.name), [initial = key.initial](Frame::Container&) {
                return std::make_shared<Frame::Signals::Parameter<T>>(initial);
            });
    });
}

void AddSaved(Frame::Storage& storage, Frame::Container& container) {
    // Ties the constant to the catalogue: 12 items mean levels 0 to 11.
    assert(static_cast<std::int64_t>(Providers::ItemsProvider().Provide().size()) - 1 ==
           LastItemLevel);
    ForEach([&]<class T>(const Key<T>& key) {
        if (key.kept != Kept::Saved) {
            return;
        }
        // Only 64-bit values get a range: ItemLevelMax is checked against 0 to 11, while a bool
        // such as IsSoundEnabled needs none.
        if constexpr (std::is_same_v<T, std::int64_t>) {
            storage.Add(Frame::ParameterEntry<T>(
                container, std::string(key.name),
                [highest = key.highest](std::int64_t& value, std::vector<std::string>& damage) {
                    return Frame::Counts::Within(value, 0, highest, damage);
                }));
        } else {
            storage.Add(Frame::ParameterEntry<T>(container, std::string(key.name)));
        }
    });
}

void AddRemoteKeys(Platform::Analytics::RemoteConfigParameters& table,
                   Frame::Container& container) {
    ForEach([&]<class T>(const Key<T>& key) {
        if (key.remoteKey.empty()) {
            return;
        }
        table.Add<T>(
            std::string(key.remoteKey),
            [parameter = Resolve(container, key)](const T& value) { parameter->SetValue(value); },
            key.initial);
    });
}

}  // namespace Game::SharedParameters
