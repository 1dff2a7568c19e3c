#pragma once

#include <string>
#include <utility>
#include <vector>

namespace support {

// A node (or scene, or any node class) that writes "label.enter", "label.entered",
// "label.leaving" and "label.exit" into a shared log as its stage hooks run.
template <class Base>
class HookRecorder : public Base {
public:
    HookRecorder(std::string label, std::vector<std::string>& log)
        : label_(std::move(label)), log_(log) {}

    void onEnter() override {
        Base::onEnter();
        log_.push_back(label_ + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        log_.push_back(label_ + ".entered");
    }
    void onExitTransitionDidStart() override {
        Base::onExitTransitionDidStart();
        log_.push_back(label_ + ".leaving");
    }
    void onExit() override {
        Base::onExit();
        log_.push_back(label_ + ".exit");
    }

private:
    std::string label_;
    std::vector<std::string>& log_;
};

// The log as one line, entries separated by spaces.
inline std::string joined(const std::vector<std::string>& entries) {
    std::string all;
    for (const auto& entry : entries) all += (all.empty() ? "" : " ") + entry;
    return all;
}

}  // namespace support
