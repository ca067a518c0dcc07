#pragma once
// The buttons that open the game's pages in the player's browser (eng::Links: https only,
// through the desktop's opener; a headless run logs them). The addresses are the buttons' `URL`
// fields, set by the menu's scene data.
//
// `FacebookURL`, the rate button, opens the game's store page once: a tap that opens it stores
// "RateApp" and removes the button, and while "RateApp" exists the button removes itself as it
// is created (until a new game erases the key). An address that is refused leaves both as they
// were. `Twitter` opens the maker's profile page on every tap.

#include <string>

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class FacebookURL : public eng::Component {
public:
    std::string URL;

    void awake() override;
    void onTapped() override;

    ENG_FIELDS(FacebookURL, URL)
};

class Twitter : public eng::Component {
public:
    std::string URL;

    void onTapped() override;

    ENG_FIELDS(Twitter, URL)
};

}  // namespace nuko
