#pragma once
// The shop button of the menu (on "BotonTienda"): it remembers which screen the shop was opened
// from. Whenever the menu comes back to the galaxy map, the shop is set to open from there.

namespace eng {
class Object;
}

namespace nuko {

class ShopButton {
public:
    // The shop opens from the galaxy map `galaxia` next (not from its coins screen).
    virtual void volverAGalaxia(eng::Object* galaxia) = 0;

protected:
    ~ShopButton() = default;
};

}  // namespace nuko
