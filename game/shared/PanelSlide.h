#pragma once
// The panel slide every sliding panel shares (results, pause and death panels, the shop's and the
// daily gift's): the panel's local x to a place in 0.3 s coming in or 0.2 s going out,
// ease-out-quad on real time, so that it moves while the game clock is stopped.

#include <string>

namespace eng {
class Object;
}

namespace nuko {

inline constexpr float kPanelSlideIn = 0.3f;
inline constexpr float kPanelSlideOut = 0.2f;

// Slides `panel` to local x `x` over `seconds`; `onCompleteMethod` (when not empty) is sent to
// the panel's object when it arrives. The panel's veils (VeloPanel, its children) hold still and
// fade: in when `x` lies on the screen, out when it does not.
void slidePanelX(eng::Object& panel, float x, float seconds, const std::string& onCompleteMethod = {});

}  // namespace nuko
