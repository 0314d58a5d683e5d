/*
 * Reduces a run's values to a mean or median, 0 when there are none, and writes the floor's
 * picture to a file whose removal is left to the caller.
 */
#include "bench/window/figures.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace figures {

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

double median(std::vector<double> values) {
    // Sorts the function's own copy, so the caller's values keep their round order.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count averages the middle two: 1, 2, 3, 10 gives 2.5.
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

std::string write_floor_picture(const testing_support::Image& title) {
    // The process id keeps benchmarks running side by side from sharing a file.
    const std::string path = "/tmp/kvr-floor-picture-" + std::to_string(getpid()) + ".raw";
    std::vector<uint32_t> words;
    for (const screen::Rgb& p : title.pixels) {
        words.push_back(0xFF000000u | (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b);
    }
    // The temporary stream closes at the end of this statement, so the data is flushed before the
    // path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(words.data()),
               static_cast<std::streamsize>(words.size() * sizeof(uint32_t)));
    return path;
}

}  // namespace figures
