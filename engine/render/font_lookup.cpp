/*
 * Turns a family name and a weight into a font file on disk by asking fontconfig up to three
 * times. findFont first tries the wanted family and takes the answer only when match reports it
 * exact. Otherwise it asks for a sans-serif face of the same weight, then for whatever scalable
 * face comes up at regular weight. An empty path means that every attempt failed, and findFontFile
 * passes it on.
 */
#include "engine/render/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <sys/stat.h>

namespace eng {

namespace {

int fcWeight(FontWeight w) {
    switch (w) {
        case FontWeight::Light: return FC_WEIGHT_LIGHT;
        case FontWeight::Regular: return FC_WEIGHT_REGULAR;
        case FontWeight::Medium: return FC_WEIGHT_MEDIUM;
        case FontWeight::SemiBold: return FC_WEIGHT_SEMIBOLD;
        case FontWeight::Bold: return FC_WEIGHT_BOLD;
        case FontWeight::ExtraBold: return FC_WEIGHT_EXTRABOLD;
    }
    return FC_WEIGHT_REGULAR;
}

bool isRegularFile(const char* path) {
    struct stat st{};
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// One fontconfig match; `exact` tells whether any family name of the result
// equals `family` (fontconfig happily substitutes a default font otherwise).
FontMatch match(const std::string& family, FontWeight weight) {
    FontMatch out;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return out;
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, fcWeight(weight));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before FcFontMatch: the first applies the configured aliases and
    // rules, the second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return out;

    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    // A result that fails a check leaves out.path empty, which is how findFont sees a failed
    // attempt. The file string belongs to the pattern, hence the copy before FcPatternDestroy.
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file &&
        FcPatternGetBool(found, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable &&
        isRegularFile(reinterpret_cast<const char*>(file))) {
        out.path = reinterpret_cast<const char*>(file);
        FcChar8* name = nullptr;
        // A font can list several family names; the first stands unless one equals the request,
        // ignoring case.
        for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (i == 0) out.family = reinterpret_cast<const char*>(name);
            if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) {
                out.exact = true;
                out.family = reinterpret_cast<const char*>(name);
            }
        }
    }
    FcPatternDestroy(found);
    return out;
}

}  // namespace

FontMatch findFont(const std::string& family, FontWeight weight) {
    if (!family.empty()) {
        FontMatch m = match(family, weight);
        if (m.exact) return m;
    }
    FontMatch fallback = match("sans-serif", weight);
    // match compared the result with "sans-serif", not with the caller's family, so its exact flag
    // must not reach the caller.
    fallback.exact = false;
    if (fallback.found()) return fallback;
    // No sans face at that weight: take any scalable face fontconfig offers.
    fallback = match("", FontWeight::Regular);
    fallback.exact = false;
    return fallback;
}

std::string findFontFile(const std::string& family, FontWeight weight) { return findFont(family, weight).path; }

}  // namespace eng
