#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "host/SceneDump.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

namespace host {
namespace {

constexpr const char* kPicture = "pet/closeButton.png";

TEST(SceneDump, DescribesTheStackAndEachNode) {
    support::HeadlessEngine engine;
    engine.director().setContentScaleFactor(2048.0f / 480);
    auto bottom = engine.runScene();
    auto scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({1, 2, 3, 255}), -1);
    auto sprite = engine::Sprite::create(kPicture);
    ASSERT_TRUE(sprite);
    sprite->setPosition({200, 100});
    sprite->setTag(5);
    sprite->setName("close");
    sprite->setRotation(90);
    sprite->setOpacity(128);
    sprite->setColor({10, 20, 30});
    sprite->addChild(engine::Sprite::create(), 1);
    scene->addChild(sprite, 25);
    auto button = engine::MenuItemImage::create(kPicture, "");
    ASSERT_TRUE(button);
    scene->addChild(engine::Menu::create(button), 30);
    auto label = engine::Label::createWithTTF("hello", "fonts/HYE3GJM_0.TTF", 13);
    ASSERT_TRUE(label);
    label->setVisible(false);
    scene->addChild(label, 40);
    engine.director().pushScene(scene);
    engine.step();

    rapidjson::Document dump;
    dump.Parse(dumpScenes(engine.director()).c_str());
    ASSERT_FALSE(dump.HasParseError());
    EXPECT_EQ(dump["frame"]["w"].GetInt(), 540);
    EXPECT_DOUBLE_EQ(dump["visible"]["x"].GetDouble(), 150);
    EXPECT_DOUBLE_EQ(dump["visible"]["w"].GetDouble(), 180);
    EXPECT_NEAR(dump["contentScale"].GetDouble(), 4.2667, 1e-4);
    ASSERT_EQ(dump["scenes"].Size(), 2u) << "the bottom scene first";
    EXPECT_EQ(dump["scenes"][0]["children"].Size(), 0u);

    const auto& children = dump["scenes"][1]["children"];
    ASSERT_EQ(children.Size(), 4u);
    const auto& layer = children[0];
    EXPECT_STREQ(layer["type"].GetString(), "LayerColor");
    EXPECT_EQ(layer["z"].GetInt(), -1);
    EXPECT_FALSE(layer.HasMember("picture"));
    EXPECT_FALSE(layer.HasMember("text"));

    const auto& shown = children[1];
    EXPECT_STREQ(shown["type"].GetString(), "Sprite");
    EXPECT_STREQ(shown["picture"].GetString(), kPicture);
    EXPECT_EQ(shown["tag"].GetInt(), 5);
    EXPECT_STREQ(shown["name"].GetString(), "close");
    EXPECT_EQ(shown["opacity"].GetInt(), 128);
    EXPECT_DOUBLE_EQ(shown["rotation"].GetDouble(), 90);
    EXPECT_EQ(shown["color"][2].GetInt(), 30);
    const engine::Rect box = sprite->boundingBox();
    EXPECT_NEAR(shown["box"][0].GetDouble(), box.origin.x, 1e-3);
    EXPECT_NEAR(shown["box"][1].GetDouble(), box.origin.y, 1e-3);
    EXPECT_NEAR(shown["box"][2].GetDouble(), box.size.width, 1e-3);
    EXPECT_NEAR(shown["box"][3].GetDouble(), box.size.height, 1e-3);
    EXPECT_STREQ(shown["children"][0]["picture"].GetString(), "")
        << "a sprite without a picture still says so";

    const auto& item = children[2]["children"][0];
    EXPECT_STREQ(item["type"].GetString(), "MenuItemImage");
    EXPECT_STREQ(item["picture"].GetString(), kPicture);

    const auto& text = children[3];
    EXPECT_STREQ(text["text"].GetString(), "hello");
    EXPECT_FALSE(text["visible"].GetBool());
    EXPECT_FALSE(text.HasMember("picture"));
}

// Dumps are compared byte for byte: control characters, a NUL inside the text included, become
// escapes; DEL, '/' and non-ASCII stay as they are.
TEST(SceneDump, EscapesStayByteForByte) {
    using namespace std::string_literals;
    support::HeadlessEngine engine;
    auto scene = engine.runScene();
    auto node = engine::Node::create();
    node->setName("q\"\\/\n\t\x01\x1f\x7f猫é\0z"s);
    scene->addChild(node);
    const std::string escaped = R"("name":"q\"\\/\n\t\u0001\u001F)"
                                "\x7f"
                                R"(猫é\u0000z")";
    EXPECT_NE(dumpScenes(engine.director()).find(escaped), std::string::npos);
}

}  // namespace
}  // namespace host
