#pragma once

// Finds font files by family name through fontconfig, for SDL2_ttf.

#include <string>

namespace eng {

enum class FontWeight {
    Light,
    Regular,
    Medium,
    SemiBold,
    Bold,
    ExtraBold,
};

struct FontMatch {
    std::string path;    // file for TTF_OpenFont; empty if no font was found at all
    std::string family;  // family of the file found
    bool exact = false;  // true when the requested family was found (weight may be the nearest one)
    bool found() const { return !path.empty(); }
};

// The file of `family` at (or nearest to) `weight`. When the family is not
// installed this falls back to a sans-serif face of that weight; only scalable
// fonts (TrueType/OpenType) that exist on disk are returned.
FontMatch findFont(const std::string& family, FontWeight weight = FontWeight::Regular);

// Shorthand for findFont(...).path.
std::string findFontFile(const std::string& family, FontWeight weight = FontWeight::Regular);

}  // namespace eng
