#include "bootstrap/SharedParameters.h"

#include <string>

#include "framework/ResolvedEntry.h"
#include "framework/Storage.h"
#include "platform/analytics/RemoteConfigParameters.h"

namespace Game::SharedParameters {
namespace {

template <class Each>
void ForEach(Each each) {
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
    ForEach([&]<class T>(const Key<T>& key) {
        if (key.kept == Kept::Saved) {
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
