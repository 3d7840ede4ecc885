#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The menus' sound player with its clicks and effect sounds, for every scene that can be
// the first one (the splash and the menu); in later scenes the copy removes itself.
engine::GameObject* CreateSoundManager();

// The fight's sound player with every sound list and template and its two charging hums,
// which loop from the start at volume 0 until a fighter turns one up.
engine::GameObject* CreateSoundGameplayManager();

}  // namespace game
