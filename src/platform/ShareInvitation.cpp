#include "platform/ShareInvitation.h"

#include "platform/DeviceLanguage.h"

namespace platform {

std::string shareInvitation(const DeviceLanguage& language) {
    if (language.primaryLanguage() == "zh") {
        return "快来 Purrloft2 和我一起收集猫咪吧！";
    }
    return "Come and collect cats with me in Purrloft2!";
}

}  // namespace platform
