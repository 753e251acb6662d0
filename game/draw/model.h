// Model: the outfit the character wears, with the points other objects hang on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"

namespace DrawPuzzle3DGame {

/// On the root of an outfit template. `LeftHandPoint` is where a held object (the umbrella) goes,
/// `shadowGroup` the blob shadow the home screen switches, `face` the face picture the character changes
/// with its mood. Main thread only.
class Model : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("LeftHandPoint", &Model::LeftHandPoint)
            .Field("shadowGroup", &Model::shadowGroup)
            .Field("face", &Model::face);
    }
    /// Parents `other` to the left hand without keeping its world placement: it sits in the hand at the
    /// hand's own position, scale and angles.
    void AttachedLeftHand(engine::Transform* other);
    void SetActiveShadow(bool active);

    engine::Handle<engine::GameObject> LeftHandPoint;
    engine::Handle<engine::GameObject> shadowGroup;
    engine::Handle<engine::SpriteRenderer> face;
};

}  // namespace DrawPuzzle3DGame
