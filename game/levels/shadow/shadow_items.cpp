// Shadow::ImageItem and Shadow::ShadowItem: choosing a picture, and the shadows' swing.
#include "game/levels/shadow/shadow_items.h"

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/sound/sound_system.h"
#include "game/ui/input_wrapper.h"

namespace Shadow {

namespace {
// The eight swings, as multiples of the horizontal and vertical ranges: start, then end.
constexpr float SWAYS[8][4] = {{-1, 0, 1, 0}, {0, 1, 0, -1}, {-1, 1, 1, -1}, {1, 1, -1, -1},
                               {1, 0, -1, 0}, {0, -1, 0, 1}, {1, -1, -1, 1}, {-1, -1, 1, 1}};
}  // namespace

void ImageItem::Setup(const std::string& id) {
    ID = id;
    if (engine::SpriteRenderer* r = img.Get()) r->sprite = engine::Sprite::Load(Level::ICON_PATH + id);
}

void ImageItem::OnTouchDown(const engine::TouchInfo& info) {
    (void)info;
    if (isActive || !ProcessesTouch() || OstrilonGame::InputWrapper::IsPointerOverUI(0)) return;
    Level* l = GetLevel();
    if (!l || !l->ProcessesTouch()) return;
    // Set before the level is asked, so a wrong picture is used up too and cannot be chosen again.
    isActive = true;
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_POP_BUBBLE);
    if (l->ActiveImage(ID)) {
        if (engine::SpriteRenderer* b = background.Get()) b->color = activeColor;
    }
}

void ShadowItem::Setup(const std::string& id) {
    engine::SpriteRenderer* r = content.Get();
    if (!r) return;
    // An unknown id leaves the sprite as it was; the black tint is applied either way.
    if (Level::PictureExists(id)) r->sprite = engine::Sprite::Load(Level::ICON_PATH + id);
    r->color = engine::Color::Black();
}

void ShadowItem::SetSway(int j) {
    // The second modulo keeps negative numbers inside the table: j = -1 gives -1, then 7, while j
    // = 8 wraps to 0.
    const float* s = SWAYS[((j % 8) + 8) % 8];
    startPos = {s[0] * HORIZONTAL_RANGE, s[1] * VERTICAL_RANGE, 0};
    destPos = {s[2] * HORIZONTAL_RANGE, s[3] * VERTICAL_RANGE, 0};
    // The two ends of each swing are opposite, so halfway is the local origin: from x = -2 to 2
    // the shadow starts at 0.
    ticker = 0.5f;
    GetTransform().SetLocalPosition(engine::Vector3::Lerp(startPos, destPos, ticker));
}

void ShadowItem::Reveal(int order) {
    if (engine::SpriteRenderer* r = content.Get()) {
        r->color = engine::Color::White();
        // Added to the current order rather than replacing it, so a second call would raise the
        // shadow again.
        r->sortingOrder += order;
    }
}

void ShadowItem::UpdateLevel(float dt) {
    // Equal ends mean no swing, and the object keeps its position.
    if (startPos == destPos) return;
    ticker += dt;
    // PingPong runs up to TIMER and back, so a ticker of 1.25 gives 0.75. It serves directly as
    // the Lerp fraction only because TIMER is 1.
    GetTransform().SetLocalPosition(
        engine::Vector3::Lerp(startPos, destPos, engine::Mathf::PingPong(ticker, TIMER)));
}

}  // namespace Shadow
