#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/RemoteConfigParameter.h"

namespace Platform::Analytics {

// One event being built: a name and its parameters in the order added. Sending hands it to the
// callback its maker gave (the analytics service decides where it goes).
class AnalyticsData {
public:
    using SentCallback = std::function<void(const AnalyticsData&)>;

    AnalyticsData(std::string eventName, SentCallback onSent)
        : mName(std::move(eventName)), mOnSent(std::move(onSent)) {}

    const std::string& Name() const { return mName; }
    const SentCallback& OnSent() const { return mOnSent; }

    // Appends a pair; a repeated name adds a second pair.
    AnalyticsData& Add(std::string name, BoxedValue value) {
        mParameters.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    // Text, not the bool a bare pointer would otherwise become.
    AnalyticsData& Add(std::string name, const char* value) {
        return Add(std::move(name), BoxedValue(std::string(value)));
    }
    const std::vector<RemoteConfigParameter>& Parameters() const { return mParameters; }

    void Sent() const {
        if (mOnSent) {
            mOnSent(*this);
        }
    }

private:
    std::string mName;
    SentCallback mOnSent;
    std::vector<RemoteConfigParameter> mParameters;
};

}  // namespace Platform::Analytics
