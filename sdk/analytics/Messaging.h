#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Engine::Tasks {
class Worker;
}

namespace Sdk::Analytics {

// A push message as the messaging server sends it.
struct Message {
    std::string From;
    std::map<std::string, std::string> Data;
};

// Push messaging without a server: the device's registration token is announced to whoever
// subscribes, and a message arrives when a test or a tool delivers one. Notices come on the
// SDK's worker. Safe from any thread.
class Messaging {
public:
    using TokenListener = std::function<void(const std::string& token)>;
    using MessageListener = std::function<void(const Message& message)>;

    Messaging(Engine::Tasks::Worker& worker, std::string registrationToken);

    // The listener hears the token soon after, as a fresh registration.
    void SubscribeTokenReceived(TokenListener listener);
    void SubscribeMessageReceived(MessageListener listener);
    // Hands every message listener the message, on the worker.
    void DeliverMessage(Message message);

private:
    Engine::Tasks::Worker& mWorker;
    const std::string mToken;
    std::mutex mMutex;
    std::vector<MessageListener> mMessageListeners;
};

}  // namespace Sdk::Analytics
