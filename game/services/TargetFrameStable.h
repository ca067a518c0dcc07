#pragma once
// The frame-rate holder: once started it stays through every scene load, and after each load
// it asks for 60 frames a second and sets the time scale back to 1, so that every scene starts
// with the clock running (also one loaded from a paused panel). Later copies give way.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class TargetFrameStable : public eng::Component {
public:
    static constexpr int kFps = 60;

    void start() override;
    void onSceneLoaded(int buildIndex, const std::string& sceneName) override;

    ENG_NO_FIELDS(TargetFrameStable)

private:
    void aplicar();
};

}  // namespace nuko
