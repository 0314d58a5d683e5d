// Every drawing call of the program is seen on its way to the screen services (the test
// binary is linked so that calls to them come here first), and one that asks for a pixel
// outside the screen is noted. The services clip such pixels silently, so the picture alone
// would not show it.
#pragma once

#include <string>
#include <vector>

namespace robustness {

// The calls noted since the last time, described; then forgets them.
std::vector<std::string> take_drawing_faults();
long drawing_calls_seen();

}  // namespace robustness
