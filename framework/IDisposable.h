#pragma once

namespace Frame {

// Something whose subscriptions or resources end when it is disposed. Disposing twice is
// harmless for everything in the framework.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Frame
