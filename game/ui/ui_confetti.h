// UIConfetti: a burst of confetti pieces falling over every view, drawn from a pool of image widgets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "game/ui/object_pool.h"

namespace OstrilonGame {

/// Lives on a full-screen canvas object. Play throws `count` pieces up from the bottom edge; they fall
/// under gravity, spin and fade out over `lifetime` seconds of unscaled time, then go back to the pool.
/// Pieces take the sprites in `sprites` (UI sprite paths) in turn, tinted from `colors`. Main thread only.
class UIConfetti : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("count", &UIConfetti::count).Field("lifetime", &UIConfetti::lifetime);
        b.Field("sprites", &UIConfetti::sprites).Field("colors", &UIConfetti::colors);
        b.Method("Play", &UIConfetti::Play);
    }

    void Play();
    /// A short burst of `amount` pieces, thrown like Play's, from the effect's own random numbers: a
    /// celebration inside a level leaves the game's shared sequence (rewards, ads) as it was.
    void Burst(int amount);
    bool IsPlaying() const { return !pieces.empty(); }
    size_t PieceCount() const { return pieces.size(); }

    int count = 70;
    float lifetime = 2.4f;
    std::vector<std::string> sprites;
    std::vector<engine::Color> colors;

    void Awake() override;
    void Update() override;

private:
    void Launch(int amount, engine::Random& random);
    struct Piece {
        engine::Handle<engine::GameObject> object;
        engine::Vector2 position, velocity, size;
        float angle = 0, spin = 0, age = 0;
    };
    std::unique_ptr<ObjectPool> pool;
    engine::Handle<engine::GameObject> pieceTemplate;
    std::vector<Piece> pieces;
    engine::Random burstRandom{20270104};
};

}  // namespace OstrilonGame
