/*
 * Formats numbers for labels and skips label slots that are absent or empty.
 */
#include "game/shared/PanelText.h"

#include <charconv>
#include <cmath>

#include "engine/render/text_label.h"

namespace nuko {

std::string textoNumero(double value) {
    // Below 1e15 the cast to long long cannot overflow.
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buf[32];
    // Narrowing to float drops the noise of double arithmetic: 0.1 + 0.2 prints as "0.3".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void ponerTexto(const std::vector<eng::Ref<eng::TextLabel>>& labels, std::size_t i, const std::string& text) {
    if (i < labels.size() && labels[i]) labels[i]->text = text;
}

}  // namespace nuko
