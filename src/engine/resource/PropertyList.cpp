/*
 * Turns XML property lists into Value trees with pugixml, and coordinate strings into geometry.
 * The dictionary and array readers hand each value to readElement, which calls them again for a
 * nested container with the depth one higher. One `tooDeep` flag is shared by the whole walk, so
 * that a document logs a single line however many containers were left out.
 */
#include "engine/resource/PropertyList.h"

#include "engine/base/Log.h"
#include "engine/resource/FileUtils.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

// Dictionaries and arrays nested deeper than this read as null: the reader recurses, and no
// sheet or emitter nests more than a few levels, so that no file can exhaust the stack.
constexpr int kMaxNesting = 128;

// Reads one element; `depth` counts the containers around it, and `tooDeep` is set when a
// container was left out for being nested too deep.
Value readElement(const pugi::xml_node& element, int depth, bool& tooDeep);

// A plist dictionary is a flat run of siblings, key then value, so the value is the next element
// after the key; comments and stray text between them are skipped. When a key occurs twice, the
// later value wins.
ValueMap readDict(const pugi::xml_node& dict, int depth, bool& tooDeep) {
    ValueMap map;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // A key followed by another key, or by nothing, reads as null without using up the next
        // key: keys a and b followed by one integer give a = null and b = the integer.
        if (!value || std::strcmp(value.name(), "key") == 0) {
            map.insert_or_assign(key.child_value(), Value());
            continue;
        }
        map.insert_or_assign(key.child_value(), readElement(value, depth + 1, tooDeep));
    }
    return map;
}

// A container dropped for its depth still adds a null, so the elements after it keep their
// positions.
ValueVector readArray(const pugi::xml_node& array, int depth, bool& tooDeep) {
    ValueVector values;
    for (const pugi::xml_node& element : array.children()) {
        if (element.type() == pugi::node_element) {
            values.push_back(readElement(element, depth + 1, tooDeep));
        }
    }
    return values;
}

Value readElement(const pugi::xml_node& element, int depth, bool& tooDeep) {
    const std::string_view name = element.name();
    if (name == "dict" || name == "array") {
        // The root dictionary is read at depth 0, so depths 0 to 127 make up the 128 levels
        // allowed, and a container at depth 128 is the first to be left out.
        if (depth >= kMaxNesting) {
            tooDeep = true;
            return Value();
        }
        return name == "dict" ? Value(readDict(element, depth, tooDeep))
                              : Value(readArray(element, depth, tooDeep));
    }
    if (name == "true") return Value(true);
    if (name == "false") return Value(false);
    if (name == "integer") {
        // Text without a leading number gives 0, and a number too large for the type gives the
        // nearest limit.
        return Value(static_cast<std::int64_t>(std::strtoll(element.child_value(), nullptr, 10)));
    }
    if (name == "real") return Value(std::strtod(element.child_value(), nullptr));
    // string, date, data: kept as their text
    return Value(std::string(element.child_value()));
}

// The numbers of a coordinate string, in order, ignoring braces, commas and spaces.
std::vector<float> numbersIn(std::string_view text) {
    // Copied because strtof needs a terminating zero, which a string_view does not promise.
    std::vector<float> numbers;
    const std::string copy(text);
    const char* cursor = copy.c_str();
    while (*cursor != '\0') {
        char* end = nullptr;
        const float number = std::strtof(cursor, &end);
        // When no number starts here, one character is skipped; otherwise the cursor jumps past
        // the number. "{{2,3},{10,20}}" gives 2, 3, 10, 20.
        if (end == cursor) {
            ++cursor;
        } else {
            numbers.push_back(number);
            cursor = end;
        }
    }
    return numbers;
}

}  // namespace

ValueMap parsePropertyList(std::string_view xmlText, std::string_view nameForLog) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xmlText.data(), xmlText.size());
    if (!parsed) {
        log("PropertyList: " + std::string(nameForLog) + " does not parse (" +
            parsed.description() + "), reading it as empty");
        return {};
    }
    // The dictionary may stand inside a plist element or be the document's root itself. An empty
    // plist element leaves a null node, which the next check catches.
    pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "plist") == 0)
        root =
            root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!root || std::strcmp(root.name(), "dict") != 0) {
        log("PropertyList: the root of " + std::string(nameForLog) +
            " is not a dictionary, reading it as empty");
        return {};
    }
    bool tooDeep = false;
    ValueMap map = readDict(root, 0, tooDeep);
    if (tooDeep) {
        log("PropertyList: " + std::string(nameForLog) + " nests more than " +
            std::to_string(kMaxNesting) + " levels; the deeper ones read as null");
    }
    return map;
}

std::optional<ValueMap> loadPropertyList(const FileUtils& files, std::string_view path) {
    const auto text = files.readFile(path);
    if (!text) return std::nullopt;
    return parsePropertyList(*text, path);
}

// Numbers beyond the second are ignored; with just one, the point is zero and not half filled.
Vec2 parsePoint(std::string_view text) {
    const auto n = numbersIn(text);
    return n.size() >= 2 ? Vec2{n[0], n[1]} : Vec2{};
}

Size parseSize(std::string_view text) {
    const auto n = numbersIn(text);
    return n.size() >= 2 ? Size{n[0], n[1]} : Size{};
}

// Takes the nested form flat, as x, y, width, height, so the braces themselves are not checked.
Rect parseRect(std::string_view text) {
    const auto n = numbersIn(text);
    return n.size() >= 4 ? Rect{n[0], n[1], n[2], n[3]} : Rect{};
}

}  // namespace engine
