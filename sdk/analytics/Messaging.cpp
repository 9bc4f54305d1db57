#include "sdk/analytics/Messaging.h"

#include <utility>

#include "engine/tasks/Worker.h"

namespace Sdk::Analytics {

Messaging::Messaging(Engine::Tasks::Worker& worker, std::string registrationToken)
    : mWorker(worker), mToken(std::move(registrationToken)) {}

void Messaging::SubscribeTokenReceived(TokenListener listener) {
    // A registration always takes a turn of the worker, even when asked for from its own work.
    mWorker.Post([this, listener = std::move(listener)] { listener(mToken); });
}

void Messaging::SubscribeMessageReceived(MessageListener listener) {
    std::lock_guard lock(mMutex);
    mMessageListeners.push_back(std::move(listener));
}

void Messaging::DeliverMessage(Message message) {
    mWorker.Post([this, message = std::move(message)] {
        std::vector<MessageListener> listeners;
        {
            std::lock_guard lock(mMutex);
            listeners = mMessageListeners;
        }
        for (const auto& listener : listeners) {
            listener(message);
        }
    });
}

}  // namespace Sdk::Analytics
