#include "desktop/DesktopApp.h"
#include "game/app/AppDelegate.h"
#include "host/DelegateLifecycle.h"

#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    const auto makeGame =
        [](host::AppLifecycle::ViewFactory createView) -> std::unique_ptr<host::AppLifecycle> {
        return std::make_unique<host::DelegateLifecycle<pl::AppDelegate>>(std::move(createView));
    };
    return desktop::DesktopApp::main(argc, argv, makeGame, std::cout, std::cerr);
}
