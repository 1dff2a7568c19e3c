#include "platform/SettingEntry.h"

namespace platform {

const char* settingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Bool:
            return "bool";
        case SettingType::Int:
            return "int";
        case SettingType::String:
            return "string";
        case SettingType::Data:
            return "data";
    }
    return "unknown";
}

}  // namespace platform
