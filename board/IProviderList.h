#pragma once

#include <vector>

namespace Game::Providers {

// Hands out a fixed list; callers only read it.
template <class T>
class IProviderList {
public:
    virtual ~IProviderList() = default;
    virtual const std::vector<T>& Provide() const = 0;
};

}  // namespace Game::Providers
