// UIConfetti: launching, moving and retiring the pieces.
#include "game/ui/ui_confetti.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprite.h"

namespace OstrilonGame {

namespace {
constexpr float GRAVITY = -1500;  // canvas units per second squared
constexpr int POOL_SIZE = 80;
}  // namespace

void UIConfetti::Awake() {
    // The piece every pooled one copies: a small image that never takes pointers.
    engine::GameObject* piece = engine::GameObject::Create("ConfettiPiece", &GetTransform());
    piece->AddComponent<engine::RectTransform>()->SetSize({18, 26});
    piece->AddComponent<engine::UiImage>()->raycastTarget = false;
    piece->SetActive(false);
    pieceTemplate = engine::Handle<engine::GameObject>(piece);
    pool = std::make_unique<ObjectPool>(*piece, POOL_SIZE, &GetTransform());
}

void UIConfetti::Play() {
    Launch(count, engine::Random::Default());
}

void UIConfetti::Burst(int amount) {
    Launch(amount, burstRandom);
}

void UIConfetti::Launch(int amount, engine::Random& random) {
    if (!pool) return;
    auto* canvas = GetComponent<engine::Canvas>();
    engine::Vector2 size = canvas ? canvas->Size() : engine::Vector2(720, 1280);
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* o = pool->Get();
        if (!o) break;
        auto* image = o->GetComponent<engine::UiImage>();
        engine::Vector2 base{18, 26};
        if (image) {
            image->sprite = sprites.empty() ? std::string() : sprites[i % sprites.size()];
            image->color = colors.empty() ? engine::Color::White() : colors[(i * 7 + i / 5) % colors.size()];
            // Pieces keep their sprite's shape, a little larger than drawn so they read at a glance.
            if (const engine::UiSprite* s = image->Sprite(); s && s->size.x > 0) base = s->size * 1.4f;
        }
        auto* rt = o->GetComponent<engine::RectTransform>();
        if (rt) rt->SetAnchor({0, 0});
        Piece p;
        p.object = engine::Handle<engine::GameObject>(o);
        p.size = base;
        // Two fountains from the lower corners, thrown up and inwards.
        bool left = i % 2 == 0;
        p.position = {left ? random.Range(0.0f, size.x * 0.15f) : random.Range(size.x * 0.85f, size.x), -20};
        float speed = random.Range(1100.0f, 1700.0f);
        float angle = random.Range(60.0f, 85.0f) * 3.14159265f / 180;
        p.velocity = {(left ? 1 : -1) * speed * std::cos(angle), speed * std::sin(angle)};
        p.spin = random.Range(-540.0f, 540.0f);
        p.angle = random.Range(0.0f, 360.0f);
        o->SetActive(true);
        pieces.push_back(p);
    }
}

void UIConfetti::Update() {
    float dt = engine::Time::UnscaledDeltaTime();
    for (size_t i = 0; i < pieces.size();) {
        Piece& p = pieces[i];
        engine::GameObject* o = p.object.Get();
        p.age += dt;
        if (!o || p.age >= lifetime) {
            if (o) pool->Deactive(o);
            pieces[i] = pieces.back();
            pieces.pop_back();
            continue;
        }
        p.velocity.y += GRAVITY * dt;
        p.velocity.x *= 1 - 0.8f * dt;  // air drag, so pieces flutter down instead of flying off
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        if (auto* rt = o->GetComponent<engine::RectTransform>()) {
            rt->anchoredPosition = p.position;
            // Widgets do not rotate: a flip is shown by squashing the piece's width.
            rt->sizeDelta = {p.size.x * std::abs(std::cos(p.angle * 3.14159265f / 180)) + 2, p.size.y};
        }
        if (auto* image = o->GetComponent<engine::UiImage>()) {
            float left = lifetime - p.age;
            image->color.a = left < 0.5f ? left / 0.5f : 1;
        }
        ++i;
    }
}

}  // namespace OstrilonGame
