#include "game/app/AppDelegate.h"
#include "main/DelegateLifecycle.h"
#include "main/DesktopApp.h"

#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    const auto makeGame = [](desktop::AppLifecycle::ViewFactory createView)
        -> std::unique_ptr<desktop::AppLifecycle> {
        return std::make_unique<desktop::DelegateLifecycle<pl::AppDelegate>>(std::move(createView));
    };
    return desktop::DesktopApp::main(argc, argv, makeGame, std::cout, std::cerr);
}
