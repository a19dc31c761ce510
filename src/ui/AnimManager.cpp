#include "ui/AnimManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"

namespace quil::animation {
namespace {

constexpr float kArrivalDistance = 0.005f;
constexpr float kMovingArrivalDistance = 1;

engine::Time& Clock() { return engine::Engine::Get().time(); }

// Copied before the call: a callback may store its own replacement.
void Invoke(const AnimManager::Callback& callback) {
    // Calling an empty std::function throws, and a channel without a callback is normal.
    if (!callback) return;
    AnimManager::Callback call = callback;
    call();
}

}  // namespace

void AnimManager::Awake() {
    CustomBehaviour::Awake();
    // The target is settled first because the group is looked up on it; references preset by a
    // template are kept.
    if (!target) target = &gameObject();
    if (!targetImage) targetImage = target->GetComponent<engine::ui::CanvasGroup>();
    if (!targetImage)
        engine::Log::Warning("AnimManager on " + gameObject().Path() + ": " + target->name() +
                             " has no CanvasGroup; fades do nothing");
}

// The frame rate and time scale set here belong to the application clock, so each activation
// resets them for everything that reads it. The starting alpha is written before any autoplay
// begins, so a fade-in does not show its panel at full alpha first.
void AnimManager::OnEnable() {
    Clock().targetFrameRate = 60;
    Clock().timeScale = 1;
    switch (opacityType) {
        case AnimationOpacityType::FadeIn:
        case AnimationOpacityType::FadeInout:
            SetAlpha(0);
            break;
        case AnimationOpacityType::FadeOut:
        case AnimationOpacityType::FadeOutIn:
            SetAlpha(1);
            break;
        case AnimationOpacityType::None:
            break;
    }
    if (opacityAutoplay) StartVisibility();
    if (swingAutoplay) StartMove();
    if (scaleAutoplay) StartScale();
}

// Without a group the panel counts as opaque, and SetAlpha does nothing, so callers need no check
// of their own.
float AnimManager::Alpha() const { return targetImage ? targetImage->alpha : 1.0f; }

void AnimManager::SetAlpha(float value) {
    if (!targetImage || targetImage->alpha == value) return;
    targetImage->alpha = value;
    engine::Engine::VisibleChanged();
}

// The group's object wins over target; the two differ when a template presets a group that sits
// elsewhere. The result is null only when neither is set, and the size and pivot accessors then
// fall back to neutral values.
engine::RectTransform* AnimManager::ScaledTransform() const {
    if (targetImage) return &targetImage->transform();
    return target ? &target->transform() : nullptr;
}

engine::Vector3 AnimManager::Size() const {
    engine::RectTransform* t = ScaledTransform();
    return t ? t->localScale() : engine::Vector3{1, 1, 1};
}

void AnimManager::SetSize(engine::Vector3 value) {
    if (engine::RectTransform* t = ScaledTransform()) t->SetLocalScale(value);
}

engine::Vector2 AnimManager::Pivot() const {
    engine::RectTransform* t = ScaledTransform();
    return t ? t->pivot() : engine::Vector2{0.5f, 0.5f};
}

void AnimManager::SetPivot(engine::Vector2 value) {
    if (engine::RectTransform* t = ScaledTransform()) t->SetPivot(value);
}

void AnimManager::SetSwingSetting(float delay, float duration, engine::Vector3 swingTargetByPercent,
                                  Callback callback) {
    if (delay >= 0) swingDelay = delay;
    if (duration >= 0) swingDuration = duration;
    // The limit applies to the squared length, so vectors shorter than 0.00001 count as not given.
    if (swingTargetByPercent.SqrMagnitude() >= 1e-10f) swingTargetPosByPercent = swingTargetByPercent;
    if (callback) actionAfterSwing = std::move(callback);
}

void AnimManager::SetOpacitySetting(float delay, float duration, Callback callback) {
    // Zero is a real value here and replaces the stored one; only negative numbers leave it alone.
    if (delay >= 0) opacityDelay = delay;
    if (duration >= 0) opacityDuration = duration;
    if (callback) actionAfterOpacity = std::move(callback);
}

void AnimManager::SetScaleSetting(float delay, float duration, Callback callbackAfter,
                                  Callback callbackBefore) {
    if (delay >= 0) scaleDelay = delay;
    if (duration >= 0) scaleDuration = duration;
    if (callbackAfter) actionAfterScale = std::move(callbackAfter);
    if (callbackBefore) actionBeforeScale = std::move(callbackBefore);
}

void AnimManager::StartMove(AnimationSwingType type) {
    if (type != AnimationSwingType::None) swingType = type;
    if (swingDelay > 0)
        Delay(swingDelay, [this] { Move(); });
    else
        Move();
}

// The delayed call reads opacityType when the wait ends, so a type stored in the meantime is the
// one that plays.
void AnimManager::StartVisibility(AnimationOpacityType type) {
    if (type != AnimationOpacityType::None) opacityType = type;
    if (opacityDelay > 0)
        Delay(opacityDelay, [this] { Visibility(); });
    else
        Visibility();
}

void AnimManager::StartScale(AnimationScaleType type) {
    if (type != AnimationScaleType::None) scaleType = type;
    if (scaleDelay > 0)
        Delay(scaleDelay, [this] { Scale(); });
    else
        Scale();
}

engine::RoutineHandle AnimManager::Move() {
    int type = static_cast<int>(swingType);
    // The four directions share one routine; this range check only keeps out None and values
    // outside the enum.
    if (type < 1 || type > 4) return {};
    return StartRoutine(Moving2());
}

engine::RoutineHandle AnimManager::Visibility() {
    switch (opacityType) {
        case AnimationOpacityType::FadeIn:
            return PlayAppear();
        case AnimationOpacityType::FadeOut:
            return PlayDisappear();
        // No routine starts for the remaining types, so actionAfterOpacity does not fire for them
        // either.
        default:
            return {};
    }
}

engine::RoutineHandle AnimManager::Scale() {
    switch (scaleType) {
        case AnimationScaleType::ScaleDownY:
            return PlayScaleDownY();
        case AnimationScaleType::ScaleUpY:
            return PlayScaleUpY();
        case AnimationScaleType::ScaleDownAll:
            return PlayScaleDownAll();
        case AnimationScaleType::ScaleUpX:
            return PlayScaleUpX();
        // None and ScaleDownX end here, before PlayScale, so actionBeforeScale is not called for
        // them.
        default:
            return {};
    }
}

engine::RoutineHandle AnimManager::PlayAppear() { return StartRoutine(Fading(FadeKind::Appear)); }
engine::RoutineHandle AnimManager::PlayDisappear() { return StartRoutine(Fading(FadeKind::Disappear)); }
engine::RoutineHandle AnimManager::PlayScaleUpY() { return PlayScale(ScaleKind::UpY); }
engine::RoutineHandle AnimManager::PlayScaleDownY() { return PlayScale(ScaleKind::DownY); }
engine::RoutineHandle AnimManager::PlayScaleUpX() { return PlayScale(ScaleKind::UpX); }
engine::RoutineHandle AnimManager::PlayScaleDownAll() { return PlayScale(ScaleKind::DownAll); }

engine::RoutineHandle AnimManager::PlayScale(ScaleKind kind) {
    // Must precede StartRoutine, which already runs the first step of the scaling. When started
    // through StartScale, this point comes after the delay, not at the call.
    Invoke(actionBeforeScale);
    return StartRoutine(Scaling(kind));
}

engine::RoutineHandle AnimManager::Delay(float duration, Callback callback) {
    return StartRoutine(Delaying(duration, std::move(callback)));
}

// The callback is taken by value so that the coroutine frame owns it across the wait; a reference
// could dangle once Delay has returned.
engine::Routine AnimManager::Delaying(float duration, Callback callback) {
    if (duration > 0)
        co_await engine::WaitSeconds(duration);
    else
        co_await engine::NextFrame{};
    Invoke(callback);
}

// The sign is dropped because Moving2 takes the direction from the share itself. For example -25
// gives 0.25, 0.3 stays 0.3, 1 is the full size, 1.5 gives 0.015 and 150 gives 1.
float AnimManager::GetPercentage(float value) {
    float v = std::fabs(value);
    if (v > 100) return 1;
    if (v > 1) return v / 100;
    return v;
}

void AnimManager::RemoveComponent() {
    if (removeComponentOnEnd) engine::Engine::Get().Destroy(*this);
}

// Walks the target in equal steps to a point computed once at the start, so a later change of the
// settings or the screen size does not redirect a running swing. The reference is copied for the
// same reason: reassigning target leaves this run on its panel.
engine::Routine AnimManager::Moving2() {
    engine::Ref<engine::GameObject> moved = target;
    if (!moved) co_return;
    const engine::Vector3 share = swingTargetPosByPercent;
    const auto& app = engine::Engine::Get().application();
    float fx = onWidth >= 0 ? onWidth : GetPercentage(share.x);
    float fy = onHeight >= 0 ? onHeight : GetPercentage(share.y);
    // The sign comes from the share even when onWidth supplies the size, and a share of 0 counts
    // as negative. On a screen 1080 wide, a share of 50 gives 540 and a share of -25 gives -270.
    float targetX = (share.x > 0 ? 1.0f : -1.0f) * fx * static_cast<float>(app.screenWidth());
    float targetY = (share.y > 0 ? 1.0f : -1.0f) * fy * static_cast<float>(app.screenHeight());

    engine::Vector3 current = moved->transform().position();
    // With the default 1.5 seconds at 60 frames per second this is 90 steps.
    float frames = swingDuration * static_cast<float>(Clock().targetFrameRate);
    // The step is fixed by the frame rate, not by the real frame time; a zero-length swing is one step.
    float divisor = frames > 0 ? frames : 1;
    float stepX = (targetX - current.x) / divisor;
    float stepY = (targetY - current.y) / divisor;
    // NOTE: after the planned steps the panel is put on the destination, so float rounding can neither
    // carry it past nor leave it short forever.
    int planned = std::max(1, static_cast<int>(std::ceil(frames - 1e-3f)));

    for (int step = 1;; ++step) {
        // Checked again on every pass, since the panel may have been destroyed during the wait.
        if (!moved) co_return;
        engine::RectTransform& t = moved->transform();
        t.SetPosition({current.x + stepX, current.y + stepY, current.z});
        if (step >= planned) t.SetPosition({targetX, targetY, current.z});
        current = t.position();
        bool arrived = engine::Vector3::Distance(current, {targetX, targetY, 0}) < kArrivalDistance;
        if (arrived || step >= planned) break;
        co_await engine::NextFrame{};
    }
    Invoke(actionAfterSwing);
    co_await engine::NextFrame{};
    RemoveComponent();
}

engine::Routine AnimManager::Moving(engine::Vector3 destination) {
    float duration = swingDuration;
    float elapsed = 0;
    while (elapsed < duration) {
        if (!target) co_return;
        engine::RectTransform& t = target->transform();
        engine::Vector3 current = t.localPosition();
        // The fraction applies to what is left, not to the whole way: halfway through the
        // duration, a panel 100 units away moves 50 in that frame. The first pass has a fraction
        // of 0 and moves nothing.
        t.SetLocalPosition(current + (destination - current) * engine::Clamp01(elapsed / duration));
        if (engine::Vector3::Distance(t.localPosition(), destination) < kMovingArrivalDistance) {
            Invoke(actionAfterSwing);
            co_return;
        }
        elapsed += Clock().deltaTime;
        co_await engine::NextFrame{};
    }
    RemoveComponent();
}

engine::Routine AnimManager::Fading(FadeKind kind) {
    const float duration = opacityDuration;
    float elapsed = 0;
    while (elapsed <= duration) {
        elapsed += Clock().deltaTime;
        // A zero duration writes nothing rather than 0/0.
        if (elapsed <= duration && duration > 0) {
            float t = elapsed / duration;
            // The present alpha only decides whether to write; the new value comes from elapsed
            // time alone, so a fade does not continue from where the panel was.
            float alpha = Alpha();
            if (kind == FadeKind::Appear && alpha <= 1) SetAlpha(t);
            if (kind == FadeKind::Disappear && alpha >= 0) SetAlpha(1 - t);
        }
        co_await engine::NextFrame{};
    }
    Invoke(actionAfterOpacity);
    co_await engine::NextFrame{};
    RemoveComponent();
}

engine::Routine AnimManager::Scaling(ScaleKind kind) {
    // Copied so that SetScaleSetting during a run changes the next run, not the pace of this one.
    const float duration = scaleDuration;
    float elapsed = 0;
    while (elapsed <= duration) {
        elapsed += Clock().deltaTime;
        if (elapsed <= duration && duration > 0) {
            float t = elapsed / duration;
            engine::Vector3 size = Size();
            // Each kind writes all three axes, so the axes it does not animate are set back to 1.
            switch (kind) {
                case ScaleKind::DownY:
                    if (size.y >= 0) SetSize({1, 1 - t, 1});
                    break;
                case ScaleKind::UpY:
                    if (size.y <= 1) SetSize({1, t, 1});
                    break;
                case ScaleKind::DownAll:
                    if (size.y >= 0) SetSize({1 - t, 1 - t, 1 - t});
                    break;
                case ScaleKind::UpX:
                    if (size.x <= 1) SetSize({t, 1, 1});
                    break;
            }
        }
        co_await engine::NextFrame{};
    }
    // The pass that oversteps the duration writes nothing, so the exact end size is set here. With
    // 0.25 seconds and frames of 0.1, UpY writes 0.4 and 0.8, skips 0.3 seconds, and gets its 1
    // here. A zero duration comes here after one frame.
    switch (kind) {
        case ScaleKind::DownY:
            SetSize({1, 0, 1});
            break;
        case ScaleKind::UpY:
            SetSize({1, 1, 1});
            break;
        case ScaleKind::DownAll:
            SetSize({0, 0, 0});
            break;
        case ScaleKind::UpX:
            SetSize({1, 1, 1});
            break;
    }
    // Runs after the end size is in place, so a callback that hides the panel or starts another
    // scale finds this one finished.
    Invoke(actionAfterScale);
    co_await engine::NextFrame{};
    RemoveComponent();
}

}  // namespace quil::animation
