// FlyerManager: splitting rewards over icons, launching them one per frame, crediting each share on arrival.
#include "game/economy/flyer_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_system.h"
#include "game/services/channel_events.h"
#include "game/sound/sound_system.h"

namespace OstrilonGame {

namespace {
constexpr int POOL_START = 8;
constexpr float ICON_SIZE = 64;

const char* Picture(IconPack pack) {
    switch (pack) {
        case IconPack::CASH:
            return "Art/ui/coin";
        case IconPack::HINT:
            return "Art/ui/bulb";
        case IconPack::HEART:
            return "Art/ui/heart";
        case IconPack::BRAIN:
            return "Art/ui/brain";
    }
    return "Art/ui/coin";
}

float EaseOut(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}
}  // namespace

void AutoFlyItem::Place(engine::Vector2 p) {
    if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) rect->anchoredPosition = p;
}

void AutoFlyItem::Fly(engine::Vector2 start, engine::Vector2 target, int cost, FlyCallback callback) {
    from = start;
    to = target;
    cash = cost;
    callbackDone = std::move(callback);
    auto& random = engine::Random::Default();
    burst = {from.x + random.Range(-randomDistance, randomDistance),
             from.y + random.Range(-randomDistance, randomDistance)};
    t = 0;
    phase = 0;
    flying = true;
    Place(from);
}

void AutoFlyItem::SetIconPack(IconPack pack) {
    auto* image = GetGameObject().GetComponent<engine::UiImage>();
    if (!image) return;
    if (hasPicture && pack == iconPack) return;
    iconPack = pack;
    hasPicture = true;
    image->sprite = Picture(pack);
    image->color = pack == IconPack::HEART ? heartColor : engine::Color{1, 1, 1, 1};
}

void AutoFlyItem::Update() {
    if (!flying) return;
    if (phase == 2) {
        Finish();
        return;
    }
    const float length = phase == 0 ? timer / 3 : timer * 2 / 3;
    t = length > 0 ? std::min(1.0f, t + engine::Time::UnscaledDeltaTime() / length) : 1.0f;
    if (phase == 0) {
        Place({from.x + (burst.x - from.x) * EaseOut(t), from.y + (burst.y - from.y) * EaseOut(t)});
    } else {
        const float e = t * t * t;
        Place({burst.x + (to.x - burst.x) * e, burst.y + (to.y - burst.y) * e});
    }
    if (t >= 1) {
        ++phase;
        t = 0;
    }
}

void AutoFlyItem::Finish() {
    if (!flying) return;
    flying = false;
    FlyCallback callback = std::move(callbackDone);
    callbackDone = nullptr;
    if (callback) callback(cash, this, iconPack);
}

std::vector<int> FlyerManager::Shares(int total, int count) {
    std::vector<int> shares;
    const int n = std::min(count, total);
    if (n <= 0) return shares;
    const int share = total / n;
    shares.assign(static_cast<size_t>(n), share);
    shares.back() = total - share * (n - 1);
    return shares;
}

void FlyerManager::Awake() {
    instance = this;
    for (int i = 0; i < POOL_START; ++i) {
        engine::GameObject* icon = TakeFromPool();
        ReturnPoolObject(icon);
    }
    // Going to the background ends every flight at once, so no share is lost.
    pauseSubscription = Corvane::BoolEvent::Get("ApplicationPause").Subscribe([this](const bool& paused) {
        if (paused) FinishAll();
    });
}

void FlyerManager::OnDestroy() {
    Corvane::BoolEvent::Get("ApplicationPause").Unsubscribe(pauseSubscription);
    if (instance == this) instance = nullptr;
}

engine::GameObject* FlyerManager::TakeFromPool() {
    if (!pool.empty()) {
        engine::GameObject* icon = pool.back();
        pool.pop_back();
        return icon;
    }
    engine::GameObject* icon = engine::GameObject::Create("Flyer", &GetTransform());
    auto* rect = icon->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {ICON_SIZE, ICON_SIZE};
    auto* image = icon->AddComponent<engine::UiImage>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    icon->AddComponent<AutoFlyItem>();
    icon->SetActive(false);
    return icon;
}

void FlyerManager::ReturnPoolObject(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    if (std::find(pool.begin(), pool.end(), object) == pool.end()) pool.push_back(object);
}

engine::Vector2 FlyerManager::ViewportToCanvasPosition(engine::Vector2 viewportPoint) const {
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    engine::Vector2 size = rect ? rect->Size() : engine::Vector2();
    return {viewportPoint.x * size.x - size.x / 2, viewportPoint.y * size.y - size.y / 2};
}

void FlyerManager::SpawnAt(engine::Vector2 viewportStartPos, engine::Vector2 viewportDestPos, int totalCash,
                           IconPack iconPack, int flyerCount, FlyCallback callback) {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_RECEIVE_CASH);
    if (flyerCount == -1) flyerCount = totalFlyer;
    Launch launch{ViewportToCanvasPosition(viewportStartPos),
                  ViewportToCanvasPosition(viewportDestPos),
                  iconPack,
                  Shares(totalCash, flyerCount),
                  0,
                  std::move(callback)};
    if (launch.shares.empty()) return;
    PlayerData& wallet = GameSystem::Instance().Player();
    const int count = static_cast<int>(launch.shares.size());
    if (iconPack == IconPack::HINT) wallet.AddSkipHintTrigger(count);
    if (iconPack == IconPack::CASH) wallet.AddSkipCashTrigger(count);
    if (!launch.callback)
        launch.callback = [this](int amount, AutoFlyItem* item, IconPack kind) {
            OnReachDestination(amount, item, kind);
        };
    launches.push_back(std::move(launch));
}

void FlyerManager::Update() {
    // One icon of each running launch per frame.
    for (Launch& launch : launches) {
        engine::GameObject* icon = TakeFromPool();
        auto* item = icon->GetComponent<AutoFlyItem>();
        item->Fly(launch.from, launch.to, launch.shares[launch.next++], launch.callback);
        item->SetIconPack(launch.kind);
        icon->SetActive(true);
        active.emplace_back(item);
    }
    std::erase_if(launches, [](const Launch& l) { return l.next >= l.shares.size(); });
    std::erase_if(active, [](const engine::Handle<AutoFlyItem>& h) {
        AutoFlyItem* item = h.Get();
        return !item || !item->IsFlying();
    });
}

void FlyerManager::OnReachDestination(int amount, AutoFlyItem* item, IconPack iconPack) {
    PlayerData& wallet = GameSystem::Instance().Player();
    if (iconPack == IconPack::HINT) wallet.AddHint(amount);
    if (iconPack == IconPack::CASH) wallet.AddCash(amount);
    if (item) ReturnPoolObject(&item->GetGameObject());
    GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::ImpactMedium);
}

int FlyerManager::InFlight() const {
    int n = 0;
    for (const auto& h : active)
        if (AutoFlyItem* item = h.Get(); item && item->IsFlying()) ++n;
    for (const Launch& l : launches)
        n += static_cast<int>(l.shares.size() - l.next);
    return n;
}

void FlyerManager::FinishAll() {
    // Shares not launched yet are handed over as if their icons had landed.
    std::vector<Launch> waiting = std::move(launches);
    launches.clear();
    for (Launch& l : waiting)
        for (size_t i = l.next; i < l.shares.size(); ++i)
            l.callback(l.shares[i], nullptr, l.kind);
    std::vector<engine::Handle<AutoFlyItem>> flying = std::move(active);
    active.clear();
    for (auto& h : flying)
        if (AutoFlyItem* item = h.Get()) item->Finish();
}

}  // namespace OstrilonGame
