#pragma once
// Easing curves: maps of progress t in [0, 1] to an eased progress. Every curve starts at 0
// and ends at 1, except "punch", which starts and ends at 0 and shakes in between (a bump
// toward the tween's target and back, for punch-scale effects). "back", "elastic" and
// "spring" leave [0, 1] on the way.
//
// Names are matched ignoring case, spaces, '-' and '_', with or without the "ease" prefix:
// "easeInOutSine", "easeinoutsine", "EaseOutQuart", "ease_out_back", "outBounce", "linear",
// "spring", "punch".

#include <optional>
#include <string_view>

namespace eng {

enum class EaseType {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
    Spring,
    Punch,
};

inline constexpr int kEaseTypeCount = int(EaseType::Punch) + 1;

// The eased progress; t is clamped to [0, 1]. ease(x, 0) is 0 and ease(x, 1) is exactly 1
// (0 for Punch).
float ease(EaseType type, float t);

// The curve of a name, or nothing when the name is unknown.
std::optional<EaseType> parseEase(std::string_view name);
// The curve of a name; unknown names mean Linear.
EaseType easeFromName(std::string_view name);
// The usual spelling of a curve's name: "linear", "easeInOutSine", "spring", ...
std::string_view easeName(EaseType type);

}  // namespace eng
