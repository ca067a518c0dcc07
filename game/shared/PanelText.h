#pragma once
// Writing numbers and texts into the labels of the results panels.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/refs.h"

namespace eng {
class TextLabel;
}

namespace nuko {

// A number as the panels write it: whole numbers without a decimal point ("70", "45.5").
std::string textoNumero(double value);
// Sets the text of label `i` when the list has it.
void ponerTexto(const std::vector<eng::Ref<eng::TextLabel>>& labels, std::size_t i, const std::string& text);

}  // namespace nuko
