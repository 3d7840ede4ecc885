#pragma once

namespace game {

class GameManager;

// The studio that draws each character's portrait for the HUD and the result panel: the
// six characters' still models, each before its own backdrop and with its own camera
// drawing into `match.listRenderTextureAvatar`. It is built into `match.listAvatarGO`, out
// of the match camera's view, and lit by a light of its own, the same on every stage; the
// match removes it once the pictures are taken.
void BuildPortraitStudio(GameManager& match);

}  // namespace game
