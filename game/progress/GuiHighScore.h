#pragma once
// The best score ever reached ("DatosScore"), as a plain number on the text label of its object.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"

namespace nuko {

class GuiHighScore : public eng::Component {
public:
    eng::Ref<eng::TextLabel> LabelScore;  // the label on the same object

    void start() override;

    ENG_NO_FIELDS(GuiHighScore)
};

}  // namespace nuko
