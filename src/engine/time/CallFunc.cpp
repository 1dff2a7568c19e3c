/*
 * Wraps a function in an action of zero length, so the first step already reaches the end and
 * makes the call.
 */
#include "engine/time/CallFunc.h"

namespace engine {

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> function) {
    return std::make_shared<CallFunc>(std::move(function));
}

CallFunc::CallFunc(std::function<void()> function)
    : IntervalAction(0), function_(std::move(function)) {}

std::shared_ptr<Action> CallFunc::clone() const {
    return create(function_);
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (function_) function_();
}

}  // namespace engine
