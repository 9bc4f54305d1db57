/*
 * Hands the question on to the framework's own check.
 */
#include "platform/utils/Device.h"

#include "framework/Extensions.h"

namespace Platform::Utils {

bool Device::IsIPhoneX() {
    return Frame::Extensions::IsIPhoneX();
}

}  // namespace Platform::Utils
