// The program's icon for its window, drawn from the intro picture while building, as the
// installed icons are.
#pragma once

#include <cstdint>

namespace trainer {

extern const int program_icon_size;
extern const uint8_t program_icon_rgba[];  // program_icon_size squared pixels, RGBA

}  // namespace trainer
