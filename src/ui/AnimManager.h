#pragma once
// The interface kit (ui/): the popup, the option picker, the loading overlay, layout helpers and the motion
// components that screens put on their panels. Most of them move and fade through AnimManager, the kit's own
// tween component, which sits on one panel and animates it in three independent channels:
//   swing    moves the panel's world position to a point given as shares of the screen size, by a fixed step
//            per frame (duration x target frame rate steps, whatever the real frame time is);
//   opacity  fades the panel's CanvasGroup alpha, linear in scaled time;
//   scale    grows or shrinks the panel's local scale along Y, X or all axes, linear in scaled time.
// Every animation is a routine on this component (first step inside the starting call). Nothing is cancelled
// or queued: a second start runs beside the first, so callers that must not overlap keep their own flag.
// Callbacks are owned here and fire at the end of every later run of their channel until replaced.

#include <functional>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/AnimationTypes.h"
#include "ui/CustomBehaviour.h"

namespace engine::ui {
class CanvasGroup;
}

namespace quil::animation {

class AnimManager : public quil::CustomBehaviour {
    ENGINE_COMPONENT(AnimManager)
public:
    using Callback = std::function<void()>;

    // Settings a template may preset; the defaults are those of a new component.
    engine::Ref<engine::GameObject> target;  // whose position the swing moves; this object when unset
    bool removeComponentOnEnd = false;       // destroy this component at the end of any animation

    AnimationSwingType swingType = AnimationSwingType::None;
    // x as a share of the screen width, y of the height (see GetPercentage); z is ignored.
    engine::Vector3 swingTargetPosByPercent{0, 0, 0};
    float swingDelay = 0;
    float swingDuration = 1.5f;
    bool swingAutoplay = false;
    float onWidth = -0.001f;   // when >= 0, used as the x fraction as it is
    float onHeight = -0.001f;  // when >= 0, used as the y fraction as it is
    Callback actionAfterSwing;

    AnimationOpacityType opacityType = AnimationOpacityType::None;
    float opacityDelay = 0;
    float opacityDuration = 1;
    bool opacityAutoplay = false;
    Callback actionAfterOpacity;

    AnimationScaleType scaleType = AnimationScaleType::None;
    float scaleDelay = 0;
    float scaleDuration = 1;
    bool scaleAutoplay = false;
    Callback actionBeforeScale;
    Callback actionAfterScale;

    // The group alpha of `target`: fades write its alpha, scales the local scale of its object.
    engine::Ref<engine::ui::CanvasGroup> targetImage;

    float Alpha() const;
    void SetAlpha(float value);
    engine::Vector3 Size() const;
    void SetSize(engine::Vector3 value);
    engine::Vector2 Pivot() const;
    void SetPivot(engine::Vector2 value);

    // A negative delay or duration, a null callback and a (near) zero vector each mean "keep what is stored".
    void SetSwingSetting(float delay = -1, float duration = -1, engine::Vector3 swingTargetByPercent = {},
                         Callback callback = nullptr);
    void SetOpacitySetting(float delay = -1, float duration = -1, Callback callback = nullptr);
    void SetScaleSetting(float delay = -1, float duration = -1, Callback callbackAfter = nullptr,
                         Callback callbackBefore = nullptr);

    // A type other than None is stored first; the stored type plays after the channel's delay.
    void StartMove(AnimationSwingType type = AnimationSwingType::None);
    void StartVisibility(AnimationOpacityType type = AnimationOpacityType::None);
    void StartScale(AnimationScaleType type = AnimationScaleType::None);

    // Play the stored type now, without the delay; an empty handle when the type has no animation.
    engine::RoutineHandle Move();
    engine::RoutineHandle Visibility();
    engine::RoutineHandle Scale();

    engine::RoutineHandle PlayAppear();
    engine::RoutineHandle PlayDisappear();
    // Each calls actionBeforeScale first.
    engine::RoutineHandle PlayScaleUpY();
    engine::RoutineHandle PlayScaleDownY();
    engine::RoutineHandle PlayScaleUpX();
    engine::RoutineHandle PlayScaleDownAll();

    // Waits `duration` seconds of scaled time (one frame when not positive), then calls `callback`.
    engine::RoutineHandle Delay(float duration, Callback callback);
    // A share as a fraction: |value| above 100 is 1, above 1 is a percentage, up to 1 is taken as it is.
    static float GetPercentage(float value);
    void RemoveComponent();

    // An eased move of the local position that covers a growing share of the remaining distance each frame;
    // it calls actionAfterSwing only when it gets within 1 unit before swingDuration runs out.
    // Start it with StartRoutine(Moving(destination)).
    engine::Routine Moving(engine::Vector3 destination);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    enum class FadeKind { Appear, Disappear };
    enum class ScaleKind { DownY, UpY, DownAll, UpX };

    engine::Routine Moving2();
    engine::Routine Fading(FadeKind kind);
    engine::Routine Scaling(ScaleKind kind);
    engine::Routine Delaying(float duration, Callback callback);
    engine::RoutineHandle PlayScale(ScaleKind kind);
    engine::RectTransform* ScaledTransform() const;
};

}  // namespace quil::animation
