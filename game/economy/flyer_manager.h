// FlyerManager and AutoFlyItem: reward icons that burst from where a reward shows and fly to its counter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace OstrilonGame {

enum class IconPack { CASH = 0, HINT = 1, HEART = 2, BRAIN = 3 };

class AutoFlyItem;
/// Called when an icon arrives (or its flight is cut short): its share, the icon and its kind.
using FlyCallback = std::function<void(int amount, AutoFlyItem* item, IconPack kind)>;

/// One flying icon (a UI image): a burst to a random offset with a cubic ease-out over a third of `timer`,
/// then a cubic ease-in to the target over the rest; the callback runs the frame after it arrives.
class AutoFlyItem : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("randomDistance", &AutoFlyItem::randomDistance).Field("timer", &AutoFlyItem::timer);
    }
    void Fly(engine::Vector2 from, engine::Vector2 to, int cost, FlyCallback callback);
    void SetIconPack(IconPack pack);
    void Update() override;
    /// Stops the flight and hands over the share at once (the application went to the background).
    void Finish();
    bool IsFlying() const { return flying; }

    float randomDistance = 30;
    float timer = 1;
    engine::Color heartColor{1.0f, 0.36f, 0.45f, 1.0f};
    IconPack iconPack = IconPack::CASH;
    engine::Vector2 from, to;
    int cash = 0;
    FlyCallback callbackDone;

private:
    void Place(engine::Vector2 p);
    engine::Vector2 burst;
    float t = 0;
    int phase = 0;  // 0 burst, 1 approach, 2 arrived (called back next frame)
    bool flying = false;
    bool hasPicture = false;
};

/// One instance in the scene "game", on its own canvas above the views (Instance() while it exists).
/// Splits a reward over its icons, launches one icon per frame and, by default, credits cash and hints
/// share by share as the icons land. Main thread only.
class FlyerManager : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("totalFlyer", &FlyerManager::totalFlyer);
    }
    static FlyerManager* Instance() { return instance; }
    /// The shares of `total` over `count` icons: min(count, total) icons of total / count, the last one
    /// carrying the rest; none for an amount of 0.
    static std::vector<int> Shares(int total, int count);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SpawnAt(engine::Vector2 viewportStartPos, engine::Vector2 viewportDestPos, int totalCash,
                 IconPack iconPack, int flyerCount = -1, FlyCallback callback = nullptr);
    engine::Vector2 ViewportToCanvasPosition(engine::Vector2 viewportPoint) const;
    /// The default arrival: hints and cash go to the wallet; the icon goes back to the pool.
    void OnReachDestination(int amount, AutoFlyItem* item, IconPack iconPack);
    void ReturnPoolObject(engine::GameObject* object);
    /// Icons in the air and shares still waiting for launch.
    int InFlight() const;

    int totalFlyer = 5;

private:
    struct Launch {
        engine::Vector2 from, to;
        IconPack kind;
        std::vector<int> shares;
        size_t next = 0;
        FlyCallback callback;
    };
    engine::GameObject* TakeFromPool();
    void FinishAll();
    static inline FlyerManager* instance = nullptr;
    std::vector<Launch> launches;
    std::vector<engine::GameObject*> pool;
    std::vector<engine::Handle<AutoFlyItem>> active;
    uint64_t pauseSubscription = 0;
};

}  // namespace OstrilonGame
