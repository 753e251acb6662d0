// The home room: camera views blended by priority, the character's bubbles.
#include "game/views/home_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/localisation/localization.h"
#include "game/ui/event_listener.h"

namespace OstrilonGame {

namespace {
engine::Text* LabelOf(engine::GameObject* bubble) {
    engine::GameObject* label = bubble ? bubble->Find("Text") : nullptr;
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

void HomeCharacter::BindBubbles(engine::GameObject* iq, engine::GameObject* speech) {
    iqBubble = iq;
    dialog = speech;
    SetIQPoint(iqPoint);
}

void HomeCharacter::OnDestroy() {
    UnRegisterLocalizationChanged();
}

void HomeCharacter::Update() {
    const float dt = engine::Time::UnscaledDeltaTime();
    // A gentle idle sway, so the room never looks frozen.
    idle += dt;
    GetTransform().SetLocalEulerAngles({0, std::sin(idle * 1.3f) * 6.0f, std::sin(idle * 2.1f) * 2.0f});
    if (dialogTimer > 0) {
        dialogTimer -= dt;
        if (dialogTimer <= 0) HideDialog();
    }
    if (pulse > 0 && iqBubble) {
        pulse = std::max(0.0f, pulse - dt);
        const float s = 1.0f + 0.18f * std::sin(pulse / 0.25f * 3.14159f);
        iqBubble->GetTransform().SetLocalScale({s, s, 1});
    }
}

void HomeCharacter::TriggerAutoHideText(const std::string& text) {
    if (!dialog) return;
    if (engine::Text* label = LabelOf(dialog)) label->SetText(text);
    dialog->SetActive(true);
    dialogTimer = AUTO_HIDE_SECONDS;
}

void HomeCharacter::SetEndTextID(std::string id) {
    endTextID = std::move(id);
    RefreshContent();
}

void HomeCharacter::RefreshContent() {
    if (endTextID.empty() || !dialog) return;
    const std::string text = Localization::GetTextWithID(endTextID);
    // An unknown id comes back as itself: such a level has no closing line.
    if (text == endTextID) return;
    if (engine::Text* label = LabelOf(dialog)) label->SetText(text);
    dialog->SetActive(true);
    dialogTimer = 0;
}

void HomeCharacter::HideDialog() {
    dialogTimer = 0;
    if (dialog) dialog->SetActive(false);
}

void HomeCharacter::ShowIQPoint() {
    if (iqBubble) iqBubble->SetActive(true);
}

void HomeCharacter::HideIQPoint() {
    if (iqBubble) iqBubble->SetActive(false);
}

void HomeCharacter::SetIQPoint(int points) {
    iqPoint = points;
    if (engine::Text* label = LabelOf(iqBubble)) label->SetText("IQ " + std::to_string(points));
}

void HomeCharacter::TriggerIQPoint() {
    pulse = 0.25f;
}

void HomeCharacter::RegisterLocalizationChanged() {
    if (subscribed) return;
    if (EventListener* events = EventListener::Instance()) {
        languageSubscription = events->LanguageChangedEvents.Add([this] { RefreshContent(); });
        subscribed = true;
    }
}

void HomeCharacter::UnRegisterLocalizationChanged() {
    if (!subscribed) return;
    subscribed = false;
    if (EventListener* events = EventListener::Instance())
        events->LanguageChangedEvents.Remove(languageSubscription);
}

bool HomeCharacter::IsDialogShown() const {
    return dialog && dialog->ActiveSelf();
}

bool HomeCharacter::IsIQPointShown() const {
    return iqBubble && iqBubble->ActiveSelf();
}

HomeScene* HomeScene::Find() {
    engine::Scene* scene = engine::SceneManager::GetSceneByName("home");
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->RootObjects())
        if (auto* found = root->GetComponentInChildren<HomeScene>(true)) return found;
    return nullptr;
}

void HomeScene::Start() {
    if (!activeCamera) Activate(nearVC.Get());
    blend = 1;
}

void HomeScene::Activate(engine::GameObject* view) {
    if (!view) return;
    if (!activeCamera) {
        // First use: the camera starts where the view is, without a blend.
        activeCamera = view;
        blend = 1;
    } else if (view != activeCamera) {
        activeCamera = view;
        if (engine::GameObject* camera = cameraObject.Get()) {
            blendFromPosition = camera->GetTransform().Position();
            blendFromRotation = camera->GetTransform().Rotation();
            blend = 0;
        }
    }
    // The previous view drops to priority 0, the new one rises to 10.
    priorityFar = view == farVC.Get() ? 10 : 0;
    priorityNear = view == nearVC.Get() ? 10 : 0;
    priorityShop = view == shopVC.Get() ? 10 : 0;
}

std::string HomeScene::ActiveCamera() const {
    if (!activeCamera) return "";
    if (activeCamera == farVC.Get()) return "far";
    if (activeCamera == nearVC.Get()) return "near";
    if (activeCamera == shopVC.Get()) return "shop";
    return "";
}

void HomeScene::Update() {
    engine::GameObject* camera = cameraObject.Get();
    if (!camera || !activeCamera) return;
    const engine::Vector3 target = activeCamera->GetTransform().Position();
    const engine::Quaternion targetRotation = activeCamera->GetTransform().Rotation();
    if (blend < 1) blend = std::min(1.0f, blend + engine::Time::UnscaledDeltaTime() / BLEND_SECONDS);
    const float t = SmoothStep(blend);
    camera->GetTransform().SetPosition(engine::Vector3::Lerp(blendFromPosition, target, t));
    camera->GetTransform().SetRotation(engine::Quaternion::Lerp(blendFromRotation, targetRotation, t));
}

void HomeScene::ResetPreviewMode() {
    if (HomeCharacter* who = character.Get()) who->GetTransform().SetLocalPosition({0, 0, 0});
    if (engine::GameObject* group = previewGroup.Get()) group->SetActive(false);
}

void HomeScene::TriggerNormalMode() {
    if (engine::GameObject* room = environment.Get()) room->SetActive(true);
    if (HomeCharacter* who = character.Get()) who->GetGameObject().SetActive(true);
}

}  // namespace OstrilonGame
