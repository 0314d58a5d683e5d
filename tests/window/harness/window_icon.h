// The icon a window carries for the window manager and task bars.
#pragma once

#include <string>

#include "tests/support/picture.h"

namespace window_testing {

// The first picture of the window's _NET_WM_ICON, its colours without the alpha; an empty
// image when it has none.
testing_support::Image window_icon(const std::string& display, const std::string& window);

}  // namespace window_testing
