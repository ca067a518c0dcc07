#pragma once
// The stardust store of a scene: where the player gets more stardust. The revive button opens it
// when the wallet cannot pay the price.

namespace nuko {

class StardustStore {
public:
    // Opens the store.
    virtual void ActivarTienda() = 0;

protected:
    ~StardustStore() = default;
};

}  // namespace nuko
