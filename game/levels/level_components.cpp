// Registration of the level framework's components for data files.
#include "game/levels/level_components.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/reflect.h"
#include "engine/input/hit_area.h"
#include "engine/physics2d/shape_colliders2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/levels/hand_tutorial_path.h"
#include "game/levels/hint_view.h"
#include "game/levels/result_icon.h"
#include "game/levels/scene_utilities.h"
#include "game/localisation/auto_load_localization.h"

namespace Base {

void RegisterLevelComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<TouchActionItem>("Base.TouchActionItem");
    ComponentRegistry::Register<TapMe>("Base.TapMe");
    ComponentRegistry::Register<SequenceEventsTrigger>("Base.SequenceEventsTrigger");
    ComponentRegistry::Register<AnimationEventTrigger>("Base.AnimationEventTrigger");
    ComponentRegistry::Register<ActiveSequencely>("Base.ActiveSequencely");
    ComponentRegistry::Register<ParticleSystemLifeCheck>("Base.ParticleSystemLifeCheck");
    ComponentRegistry::Register<LockRotation>("Base.LockRotation");
    ComponentRegistry::Register<HandTutorialPath>("Base.HandTutorialPath");
    OstrilonGame::RegisterLocalizationComponents();  // the text and font components of labels
    ComponentRegistry::Register<OstrilonGame::HintView>("OstrilonGame.HintView");
    ComponentRegistry::Register<OstrilonGame::ResultIcon>("OstrilonGame.ResultIcon");
}

}  // namespace Base
