#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class CharacterCardView;

// One chapter of the campaign page's list.
struct ChapterEntry {
    engine::Button* button = nullptr;
    engine::GameObject* selectedMarker = nullptr;
    engine::UIImage* cardImage = nullptr;  // white once the chapter before is cleared, grey before
    engine::RectTransform* progressBar = nullptr;  // 385 units wide when every stage is cleared
    engine::Text* percentText = nullptr;
    engine::GameObject* clearedMark = nullptr;
    engine::GameObject* lock = nullptr;  // shown while the chapter cannot be chosen
};

// The controller of the campaign page: the six chapters and their progress, the stages of
// the chosen chapter, and the person's card beside the stored opponent of the chosen stage.
// Every showing rebuilds the choice from the profile: the stored chapter at its first stage
// not cleared. Stages open in order: the person moves freely among the cleared stages and
// on to the first open one, never beyond; a chapter opens once the one before is cleared,
// which this page writes the first time it finds all ten of its stages cleared. Choosing
// writes "CurrentChapter" and "CurrentStage"; the menu's PLAY starts that match.
//
// It sits on the page's root; `parent` is the area below the page's title that its widgets
// fill.
class CampaignPage : public engine::Component {
public:
    engine::GameObject* parent = nullptr;
    std::vector<ChapterEntry> listChapter;
    int currentChapter = 0;
    int currentStage = 0;

    engine::Text* stageText = nullptr;
    engine::Button* nextStageButton = nullptr;
    engine::Button* previousStageButton = nullptr;
    engine::GameObject* stageClearedMark = nullptr;
    std::vector<engine::GameObject*> stagePath;  // one node per stage of the chosen chapter
    CharacterCardView* playerCard = nullptr;
    CharacterCardView* enemyCard = nullptr;

    // Stages 0 to 9 of `idChapter` that are cleared, and the lowest that is not (0 when all
    // ten are).
    static int ClearedCount(int idChapter);
    static int FirstOpenStage(int idChapter);

    void OnEnable() override;  // the page is shown
    void Refresh();

    void ButtonSelectChapter(int id);
    void ButtonNextStage();
    void ButtonPreviosStage();

private:
    // The stage label, the stage controls, the cleared mark, the path and the enemy card.
    void ShowStage();
};

}  // namespace game
