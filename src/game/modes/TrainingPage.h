#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class GameObject;
class RawImage;
class Text;
}  // namespace engine

namespace game {

// A choice on the training page: its control and the marker shown while it is chosen.
struct TrainingChoice {
    engine::GameObject* button = nullptr;
    engine::GameObject* selectedMarker = nullptr;
};

// The controller of the training page: the opponent's character, its difficulty (the AI
// level, from an opponent that does not act) and the stage, written to "IDEnemyTraining",
// "LevelAI" and "CurrentMap" as they are chosen; the menu's PLAY starts that match. Every
// showing starts again from the first opponent, the idle difficulty and the first stage.
// Any opponent may be chosen, the person's own character too.
//
// It sits on the page's root; `parent` is the area below the page's title that its widgets
// fill.
class TrainingPage : public engine::Component {
public:
    engine::GameObject* parent = nullptr;
    std::vector<TrainingChoice> listEnemy;        // by character
    std::vector<TrainingChoice> listButtonLevel;  // by AI level, from 0
    std::vector<engine::GameObject*> listStageSprite;  // one picture per stage, in stage order
    int idEnemy = 0;
    int idStage = 0;

    engine::RawImage* playerPortrait = nullptr;
    engine::Text* playerName = nullptr;
    engine::RawImage* enemyPortrait = nullptr;
    engine::Text* enemyName = nullptr;
    engine::Text* stageText = nullptr;
    engine::Text* stageName = nullptr;

    void OnEnable() override;  // the page is shown
    void Reset();

    void ButtonSelectEnemy(int value);
    void ButtonSelectLevelAI(int id);
    void ButtonSelectStage();

private:
    void ShowStage();
};

}  // namespace game
