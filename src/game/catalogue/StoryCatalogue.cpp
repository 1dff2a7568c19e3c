#include "game/catalogue/StoryCatalogue.h"

#include "engine/resource/FileUtils.h"
#include "engine/resource/JsonReader.h"
#include "engine/scene/Director.h"
#include "game/shell/TextTable.h"

namespace pl {

namespace {

using engine::Value;

// The strings of an array member; elements of another kind are left out.
std::vector<std::string> stringListMember(const Value& story, std::string_view name) {
    std::vector<std::string> list;
    for (const Value& element : story[name].asArray()) {
        if (element.type() == Value::Type::String) {
            list.push_back(element.asString());
        }
    }
    return list;
}

std::string stringMember(const Value& story, std::string_view name) {
    const Value& member = story[name];
    return member.type() == Value::Type::String ? member.asString() : std::string();
}

StoryData readStory(const Value& story) {
    StoryData data;
    data.contentArray = stringListMember(story, "contentArray");
    data.commentGoodArray = stringListMember(story, "commentGoodArray");
    data.commentBadArray = stringListMember(story, "commentBadArray");
    data.contentPidArray = stringListMember(story, "contentPidArray");
    data.commentGoodPidArray = stringListMember(story, "commentGoodPidArray");
    data.commentBadPidArray = stringListMember(story, "commentBadPidArray");
    data.wantFoodArray = stringListMember(story, "wantFoodArray");
    data.defaultPid = stringMember(story, "defaultPid");
    data.type = stringMember(story, "type");
    return data;
}

}  // namespace

std::vector<StoryData> parseStoryData(std::string_view jsonText) {
    std::vector<StoryData> stories;
    const Value document = engine::parseJson(jsonText, "the story data");
    for (const Value& story : document["data"].asArray()) {
        stories.push_back(readStory(story));
    }
    return stories;
}

std::string storyFileName(bool chinese) {
    return chinese ? "storydata_ch.json" : "storydata_en.json";
}

std::vector<StoryData> storyDataArray() {
    const auto text =
        engine::Director::get().fileUtils().readFile(storyFileName(isChineseLanguage()));
    // An empty file ends in the same empty list, since empty text is a parse error.
    if (!text) return {};
    return parseStoryData(*text);
}

}  // namespace pl
