// Model: hanging objects in the hand and the shadow switch.
#include "game/draw/model.h"

namespace DrawPuzzle3DGame {

void Model::AttachedLeftHand(engine::Transform* other) {
    engine::GameObject* hand = LeftHandPoint.Get();
    if (!other || !hand) return;
    other->SetParent(&hand->GetTransform(), false);
    other->SetLocalPosition(engine::Vector3::Zero());
    other->SetLocalScale(engine::Vector3::One());
    other->SetLocalEulerAngles(engine::Vector3::Zero());
}

void Model::SetActiveShadow(bool active) {
    if (engine::GameObject* shadow = shadowGroup.Get(); shadow && shadow->ActiveSelf() != active)
        shadow->SetActive(active);
}

}  // namespace DrawPuzzle3DGame
