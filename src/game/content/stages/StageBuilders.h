#pragma once

namespace game {

// The scenery of the five places a round is fought in: each builds its floor and what stands
// round it into the scene being built. Their light, air and airborne life come from
// assets/stages/stages.json (StageContent); the gameplay scene below brings the fighters,
// walls and camera.
void BuildDojoCourtyard();  // "Stage1": a temple courtyard at dusk under cherry blossom
void BuildNeonRooftop();    // "Stage2": a city rooftop at night in the rain
void BuildDesertRuins();    // "Stage3": sandstone ruins under the noon sun
void BuildSnowTemple();     // "Stage4": a mountain temple in falling snow
void BuildVolcanicForge();  // "Stage5": a forge on a lava field

}  // namespace game
