/*
 * Loads the story file for the device language and turns its JSON into StoryData records.
 * storyDataArray picks and reads the file, parseStoryData checks the outer shape, and readStory
 * fills one record per element. All text is copied out, because the parsed values die with the
 * document.
 */
#include "game/catalogue/StoryCatalogue.h"

#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/shell/TextTable.h"

#include <rapidjson/document.h>

namespace pl {

namespace {

using JsonValue = rapidjson::Value;

// The value must be a string. Passing the length keeps a text with an embedded null character
// whole.
std::string textOf(const JsonValue& value) {
    return std::string(value.GetString(), value.GetStringLength());
}

// The caller must have checked that object is a JSON object. The pointer leads into the document
// and is valid only while that lives.
const JsonValue* memberOf(const JsonValue& object, const char* name) {
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Skipping an element moves the later ones up: ["a", 5, "b"] gives "a" at index 0 and "b" at index
// 1.
std::vector<std::string> stringListMember(const JsonValue& story, const char* name) {
    std::vector<std::string> list;
    const JsonValue* member = memberOf(story, name);
    if (member == nullptr || !member->IsArray()) {
        return list;
    }
    for (const JsonValue& element : member->GetArray()) {
        if (element.IsString()) {
            list.push_back(textOf(element));
        }
    }
    return list;
}

std::string stringMember(const JsonValue& story, const char* name) {
    const JsonValue* member = memberOf(story, name);
    return member != nullptr && member->IsString() ? textOf(*member) : std::string();
}

StoryData readStory(const JsonValue& story) {
    StoryData data;
    // memberOf may only be used on an object, so other kinds leave here with the empty record.
    if (!story.IsObject()) {
        return data;
    }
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
    rapidjson::Document document;
    // The size is passed because a string_view need not end in a null character.
    document.Parse<rapidjson::kParseIterativeFlag>(jsonText.data(), jsonText.size());
    if (document.HasParseError() || !document.IsObject()) {
        return stories;
    }
    const JsonValue* data = memberOf(document, "data");
    if (data == nullptr || !data->IsArray()) {
        return stories;
    }
    for (const JsonValue& story : data->GetArray()) {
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
