/*
 * Keeps host functions in a map keyed by class, method and signature together, so a call differing
 * in just one of them finds no function and returns false.
 */
#include "platform/NativeBridge.h"

#include <cassert>

namespace platform {

void NativeBridge::registerStaticMethod(std::string_view className, std::string_view method,
                                        std::string_view signature, Method body) {
    // Calling an empty std::function would throw std::bad_function_call.
    assert(body && "a bridge method needs a body");
    methods_[Name(className, method, signature)] = std::move(body);
}

bool NativeBridge::callStaticMethod(std::string_view className, std::string_view method,
                                    std::string_view signature) const {
    const auto found = methods_.find(Name(className, method, signature));
    if (found == methods_.end()) {
        return false;
    }
    found->second();
    return true;
}

}  // namespace platform
