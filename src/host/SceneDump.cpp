#include "host/SceneDump.h"

#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "platform/JsonText.h"

namespace host {
namespace {

using Writer = platform::JsonWriter;

void writeRect(Writer& out, const char* key, const engine::Rect& r) {
    out.Key(key);
    out.StartArray();
    out.Double(r.origin.x);
    out.Double(r.origin.y);
    out.Double(r.size.width);
    out.Double(r.size.height);
    out.EndArray();
}

// Sprites and image buttons say which picture they show ("" for a sprite without one); other
// nodes have no such member.
bool showsPicture(const engine::Node& node) {
    return dynamic_cast<const engine::Sprite*>(&node) != nullptr ||
           dynamic_cast<const engine::MenuItemImage*>(&node) != nullptr;
}

void writeNode(Writer& out, const engine::Node& node) {
    out.StartObject();
    out.Key("type");
    out.String(node.typeName());
    out.Key("tag");
    out.Int(node.tag());
    out.Key("name");
    out.String(node.name());
    out.Key("z");
    out.Int(node.localZOrder());
    out.Key("visible");
    out.Bool(node.isVisible());
    out.Key("opacity");
    out.Int(node.opacity());
    out.Key("rotation");
    out.Double(node.rotation());
    out.Key("color");
    out.StartArray();
    out.Int(node.color().r);
    out.Int(node.color().g);
    out.Int(node.color().b);
    out.EndArray();
    const engine::Rect content{{0, 0}, node.contentSize()};
    writeRect(out, "box", node.nodeToWorldTransform().applyToRect(content));
    if (showsPicture(node)) {
        out.Key("picture");
        out.String(node.pictureName());
    }
    if (const std::string* text = node.text()) {
        out.Key("text");
        out.String(*text);
    }
    out.Key("children");
    out.StartArray();
    for (const auto& child : node.children()) writeNode(out, *child);
    out.EndArray();
    out.EndObject();
}

void writeDump(Writer& out, const engine::Director& director) {
    out.StartObject();
    out.Key("frame");
    out.StartObject();
    out.Key("w");
    out.Int(static_cast<int>(director.frameSize().width));
    out.Key("h");
    out.Int(static_cast<int>(director.frameSize().height));
    out.EndObject();
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size visible = director.visibleSize();
    out.Key("visible");
    out.StartObject();
    out.Key("x");
    out.Double(origin.x);
    out.Key("y");
    out.Double(origin.y);
    out.Key("w");
    out.Double(visible.width);
    out.Key("h");
    out.Double(visible.height);
    out.EndObject();
    out.Key("contentScale");
    out.Double(director.contentScaleFactor());
    out.Key("scenes");
    out.StartArray();
    for (const auto& scene : director.sceneStack()) writeNode(out, *scene);
    out.EndArray();
    out.EndObject();
}

}  // namespace

std::string dumpScenes(engine::Director& director) {
    return platform::jsonLine([&director](Writer& out) {
        out.SetMaxDecimalPlaces(4);
        writeDump(out, director);
    });
}

}  // namespace host
