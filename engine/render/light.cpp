// The enabled lights and the lighting state lit materials read.
#include "engine/render/light.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

namespace {
std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Color Light::ambient{0.35f, 0.35f, 0.4f, 1.0f};

Light* Light::Main() {
    return EnabledLights().empty() ? nullptr : EnabledLights().front();
}

void Light::OnEnable() {
    EnabledLights().push_back(this);
}

void Light::OnDisable() {
    auto& list = EnabledLights();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

LightingState LightingState::Current() {
    if (const Light* light = Light::Main()) {
        return {light->GetTransform().Forward(), light->color * light->intensity, Light::ambient};
    }
    // From the upper left, in front of the scene, so a default camera sees lit faces.
    return {Vector3(0.5f, -0.7f, 0.5f).Normalized(), Color(0.8f, 0.8f, 0.8f), Light::ambient};
}

}  // namespace engine
