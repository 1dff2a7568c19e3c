#pragma once

#include "engine/scene/Scene.h"

#include <memory>

namespace engine {
class Sprite;
class ScrollView;
}  // namespace engine

namespace pl {

// The cat book: three page thumbnails, each open once its group of cats is collected, above a
// scrolling grid with a cell for every cat of the catalogue.
class PLBookScene : public engine::Scene {
public:
    // Builds the whole book from the saved progress; null when the scene cannot be initialised.
    static std::shared_ptr<PLBookScene> createScene();

    void onCloseBtnAction();

    int getTouchedPage() const { return touchedPage; }
    bool isPageOpen(int page) const;
    // Null when the picture could not be loaded.
    engine::Sprite* getPageSprite(int page) const;
    engine::ScrollView* getCellArea() const { return cellArea; }

    // The height of the scrolling content for `cellCount` cells of side `cellSide`.
    static float contentHeightFor(int cellCount, float cellSide);

private:
    bool init();
    void addFirstUseGuide();
    void addDecor();
    void readPageStates();
    void addThumbnails();
    void addCells();
    void listenToTouches();
    // Opens the preview of touchedPage, or says why it is still closed.
    void onPageAction();

    int touchedPage = 0;
    engine::Sprite* pageSprite1 = nullptr;  // owned by the tree
    bool isPage1Open = true;
    engine::Sprite* pageSprite2 = nullptr;  // owned by the tree
    bool isPage2Open = true;
    engine::Sprite* pageSprite3 = nullptr;  // owned by the tree
    bool isPage3Open = true;
    engine::ScrollView* cellArea = nullptr;  // owned by the tree
};

}  // namespace pl
