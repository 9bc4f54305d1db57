#pragma once

#include <string>

namespace Frame {

// Where the message service shows its texts (the base window's message panel).
class IMessageAdapter {
public:
    virtual ~IMessageAdapter() = default;
    virtual void OnInitialize(float displayTime) = 0;
    virtual void OnShow(const std::string& message) = 0;
};

// The game's message service: short texts shown for a while by its adapter.
class Message {
public:
    // The adapter must outlive the service (both live for the whole run).
    Message(IMessageAdapter& adapter, float displayTime)
        : mAdapter(&adapter), mDisplayTime(displayTime) {}

    void Initialize() { mAdapter->OnInitialize(mDisplayTime); }
    void Show(const std::string& message) { mAdapter->OnShow(message); }

private:
    IMessageAdapter* mAdapter;
    float mDisplayTime;
};

}  // namespace Frame
