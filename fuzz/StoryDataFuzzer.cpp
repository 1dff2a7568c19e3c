// Story files: any text must give a list of stories (or none), never a crash.
#include "game/catalogue/StoryCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Every field is read, as the story house does when it tells the story. Each text comes
    // from its own stretch of the file and unescaping only shortens it, so all of them together
    // can never be longer than the file.
    std::size_t total = 0;
    for (const pl::StoryData& story : pl::parseStoryData(text)) {
        total += story.defaultPid.size() + story.type.size();
        for (const auto* list :
             {&story.contentArray, &story.commentGoodArray, &story.commentBadArray,
              &story.contentPidArray, &story.commentGoodPidArray, &story.commentBadPidArray,
              &story.wantFoodArray}) {
            for (const std::string& line : *list) total += line.size();
        }
    }
    if (total > size) __builtin_trap();
    return 0;
}
