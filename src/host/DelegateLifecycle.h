#pragma once

#include "host/AppLifecycle.h"

#include <utility>

namespace host {

// The lifecycle of an application object that has the game's shape: built from a view factory,
// answering the four lifecycle calls (pl::AppDelegate in the executable, small ones in tests).
template <typename Delegate>
class DelegateLifecycle final : public AppLifecycle {
public:
    explicit DelegateLifecycle(ViewFactory createView) : delegate_(std::move(createView)) {}

    void initGLContextAttrs() override { delegate_.initGLContextAttrs(); }
    bool applicationDidFinishLaunching() override {
        return delegate_.applicationDidFinishLaunching();
    }
    void applicationDidEnterBackground() override { delegate_.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { delegate_.applicationWillEnterForeground(); }

    Delegate& delegate() { return delegate_; }

private:
    Delegate delegate_;
};

}  // namespace host
