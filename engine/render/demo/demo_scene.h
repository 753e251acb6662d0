// The demo scene: what the windowed demo shows, built in code so the game's start-up can show it too.
#pragma once

namespace engine {

class Scene;

/// Fills `scene` with a "Main Camera" (orthographic, size 5), a light, a lit open bar, overlapping sprites
/// in sorting order over a sliced panel, a line and text labels in English and Arabic. The bar and the
/// sprites carry HitAreas and log their touch notices (install the input module to get them). Main thread
/// only.
void BuildRenderDemoScene(Scene& scene);

}  // namespace engine
