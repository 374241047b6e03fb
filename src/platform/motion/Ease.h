#pragma once
// Easing curves for tweens: each maps progress 0..1 to 0..1 (the Back and Elastic ones overshoot
// on the way). `Linear` is the default of every tween.
namespace vc {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

float ease(Ease curve, float t);

}  // namespace vc
