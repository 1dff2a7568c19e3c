#pragma once

#include "engine/scene/Node.h"

#include <string_view>
#include <vector>

// Finding nodes in a tree, depth first in drawing order, the root included.
namespace support {

template <class T>
void findAll(engine::Node& root, std::vector<T*>& found) {
    if (auto* match = dynamic_cast<T*>(&root)) found.push_back(match);
    for (const auto& child : root.children()) findAll<T>(*child, found);
}

template <class T>
std::vector<T*> findAll(engine::Node& root) {
    std::vector<T*> found;
    findAll<T>(root, found);
    return found;
}

// The first node of that class, or null.
template <class T>
T* find(engine::Node& root) {
    if (auto* match = dynamic_cast<T*>(&root)) return match;
    for (const auto& child : root.children()) {
        if (T* match = find<T>(*child)) return match;
    }
    return nullptr;
}

engine::Node* findByTag(engine::Node& root, int tag);
engine::Node* findByName(engine::Node& root, std::string_view name);
// By Node::typeName(), for classes the test cannot name.
engine::Node* findByTypeName(engine::Node& root, std::string_view typeName);

}  // namespace support
