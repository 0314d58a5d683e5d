// What the window benchmarks share: the figures made of a run's values, and the picture the
// floor shows.
#pragma once

#include <string>
#include <vector>

#include "tests/support/picture.h"

namespace figures {

double mean(const std::vector<double>& values);
double median(std::vector<double> values);

// The title as 0xAARRGGBB words, for the floor to show: the path of the file written.
std::string write_floor_picture(const testing_support::Image& title);

}  // namespace figures
