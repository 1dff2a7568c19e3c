/*
 * Searches a node tree by tag, name or type name; each look-up hands its own test to one recursive
 * walk, which stops at the first match.
 */
#include "support/NodeSearch.h"

#include <functional>

namespace support {

namespace {

engine::Node* findFirst(engine::Node& root, const std::function<bool(const engine::Node&)>& is) {
    if (is(root)) return &root;
    // A parent is tested before its children, so it wins over a matching descendant.
    for (const auto& child : root.children()) {
        if (engine::Node* match = findFirst(*child, is)) return match;
    }
    return nullptr;
}

}  // namespace

engine::Node* findByTag(engine::Node& root, int tag) {
    return findFirst(root, [tag](const engine::Node& n) { return n.tag() == tag; });
}

engine::Node* findByName(engine::Node& root, std::string_view name) {
    return findFirst(root, [name](const engine::Node& n) { return n.name() == name; });
}

engine::Node* findByTypeName(engine::Node& root, std::string_view typeName) {
    return findFirst(root, [typeName](const engine::Node& n) { return n.typeName() == typeName; });
}

}  // namespace support
