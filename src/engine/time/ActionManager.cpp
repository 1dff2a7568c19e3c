#include "engine/time/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Action.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// While update() walks, nothing is erased: removals only mark entries, and additions are
// appended and wait for the next frame. The lists are compacted once the walk is over. Actions
// that leave the lists are released only after the lists are consistent again, because
// releasing an action can release the last owner of a node, whose destructor calls back in.
struct ActionManager::Impl {
    struct Entry {
        std::shared_ptr<Action> action;
        bool removed = false;
        bool addedDuringUpdate = false;
    };
    struct Element {
        Node* target = nullptr;  // not owned: the node removes its actions when destroyed
        std::vector<Entry> entries;
        bool paused = false;
        bool removed = false;
    };

    // In the order the nodes got their first action, so that frames are reproducible.
    std::vector<std::unique_ptr<Element>> elements;
    std::unordered_map<const Node*, Element*> byTarget;
    bool updating = false;

    Element* find(const Node& target) const {
        const auto found = byTarget.find(&target);
        return found == byTarget.end() || found->second->removed ? nullptr : found->second;
    }

    Element& elementFor(Node& target, bool paused) {
        const auto found = byTarget.find(&target);
        if (found != byTarget.end()) {
            Element& element = *found->second;
            if (element.removed) {
                // Taken off in this very update (the node died and a new one took its address).
                element.removed = false;
                element.paused = paused;
            }
            return element;
        }
        auto element = std::make_unique<Element>();
        element->target = &target;
        element->paused = paused;
        Element& added = *element;
        elements.push_back(std::move(element));
        byTarget.emplace(&target, &added);
        return added;
    }

    // Stops the entry's action and takes it off; the action itself goes to `released`.
    void remove(Entry& entry, std::vector<std::shared_ptr<Action>>& released) {
        entry.removed = true;
        entry.action->stop();
        if (!updating) released.push_back(std::move(entry.action));
    }

    void compact(std::vector<std::shared_ptr<Action>>& released) {
        for (auto& element : elements) {
            auto& entries = element->entries;
            for (auto& entry : entries) {
                entry.addedDuringUpdate = false;
                if (entry.removed && entry.action) released.push_back(std::move(entry.action));
            }
            std::erase_if(entries, [](const Entry& entry) { return entry.removed; });
            if (entries.empty()) element->removed = true;
        }
        std::erase_if(elements, [this](const std::unique_ptr<Element>& element) {
            if (!element->removed) return false;
            byTarget.erase(element->target);
            return true;
        });
    }

    void stepElement(Element& element, float dt);
};

void ActionManager::Impl::stepElement(Element& element, float dt) {
    // Keeps the node alive through its callbacks, which may remove it from its parent.
    const std::shared_ptr<Node> keepAlive = element.target->weak_from_this().lock();
    // By index: a callback may append to this list, which moves the entries.
    for (std::size_t i = 0; i < element.entries.size(); ++i) {
        // A callback may have taken the node off stage or stopped all its actions.
        if (element.removed || element.paused) return;
        if (element.entries[i].removed || element.entries[i].addedDuringUpdate) continue;
        const std::shared_ptr<Action> action = element.entries[i].action;
        action->step(dt);
        Entry& entry = element.entries[i];
        if (entry.removed || !action->isDone()) continue;
        entry.removed = true;
        action->stop();
    }
}

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() {
    // Released after the lists are empty: a dying action may hold the last owner of a node.
    const auto doomed = std::move(impl_->elements);
    impl_->elements.clear();
    impl_->byTarget.clear();
}

void ActionManager::addAction(std::shared_ptr<Action> action, Node& target, bool paused) {
    assert(action && "addAction needs an action");
    if (!action) return;
    assert(!action->target() && "an action runs on one node at a time");
    Impl::Element& element = impl_->elementFor(target, paused);
    action->startWithTarget(&target);
    element.entries.push_back({std::move(action), false, impl_->updating});
}

void ActionManager::removeAction(const Action& action) {
    Node* target = action.target();
    if (!target) return;
    Impl::Element* element = impl_->find(*target);
    if (!element) return;
    std::vector<std::shared_ptr<Action>> released;
    for (auto& entry : element->entries) {
        if (entry.removed || entry.action.get() != &action) continue;
        impl_->remove(entry, released);
        break;
    }
    if (!impl_->updating) impl_->compact(released);
}

void ActionManager::removeAllActionsFromTarget(const Node& target) {
    Impl::Element* element = impl_->find(target);
    if (!element) return;
    std::vector<std::shared_ptr<Action>> released;
    for (auto& entry : element->entries) {
        if (!entry.removed) impl_->remove(entry, released);
    }
    element->removed = true;
    if (!impl_->updating) impl_->compact(released);
}

void ActionManager::removeActionByTag(int tag, const Node& target) {
    Impl::Element* element = impl_->find(target);
    if (!element) return;
    std::vector<std::shared_ptr<Action>> released;
    for (auto& entry : element->entries) {
        if (entry.removed || entry.action->tag() != tag) continue;
        impl_->remove(entry, released);
        break;
    }
    if (!impl_->updating) impl_->compact(released);
}

void ActionManager::pauseTarget(const Node& target) {
    if (Impl::Element* element = impl_->find(target)) element->paused = true;
}

void ActionManager::resumeTarget(const Node& target) {
    if (Impl::Element* element = impl_->find(target)) element->paused = false;
}

std::size_t ActionManager::numberOfRunningActions(const Node& target) const {
    const Impl::Element* element = impl_->find(target);
    if (!element) return 0;
    return static_cast<std::size_t>(
        std::count_if(element->entries.begin(), element->entries.end(),
                      [](const Impl::Entry& entry) { return !entry.removed; }));
}

double ActionManager::secondsUntilNextChange() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& element : impl_->elements) {
        if (element->removed || element->paused) continue;
        for (const Impl::Entry& entry : element->entries) {
            if (entry.removed) continue;
            if (entry.addedDuringUpdate) return 0;
            soonest = std::min(soonest, static_cast<double>(entry.action->secondsUntilChange()));
            if (soonest <= 0) return 0;
        }
    }
    return soonest;
}

void ActionManager::update(float dt) {
    assert(!impl_->updating && "ActionManager::update does not nest");
    if (!std::isfinite(dt) || dt < 0) {
        log("ActionManager: frame time " + std::to_string(dt) + " s treated as 0");
        dt = 0;
    }
    impl_->updating = true;
    // Nodes that get their first action during the walk wait for the next frame.
    const std::size_t count = impl_->elements.size();
    for (std::size_t i = 0; i < count; ++i) {
        Impl::Element& element = *impl_->elements[i];
        if (!element.removed && !element.paused) impl_->stepElement(element, dt);
    }
    impl_->updating = false;
    std::vector<std::shared_ptr<Action>> released;
    impl_->compact(released);
}

}  // namespace engine
