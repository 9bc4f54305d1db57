#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/IDisposable.h"

namespace Frame::Signals {

// The bindings and processors of one window or service, ended together. The list is kept
// after Dispose, so disposing twice disposes every member twice (harmless for all of ours).
class Bindings final : public IDisposable {
public:
    void Add(std::shared_ptr<IDisposable> disposable);
    void Dispose() override;

    std::size_t Count() const { return mDisposables.size(); }
    auto begin() const { return mDisposables.begin(); }
    auto end() const { return mDisposables.end(); }

private:
    std::vector<std::shared_ptr<IDisposable>> mDisposables;
};

}  // namespace Frame::Signals
