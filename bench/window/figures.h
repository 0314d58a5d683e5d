// What the window benchmarks share: the figures made of a run's values, and the picture the
// floor shows.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/support/picture.h"

namespace figures {

double mean(const std::vector<double>& values);
double median(std::vector<double> values);

// The title as 0xAARRGGBB words, for the floor to show: the path of the file written.
std::string write_floor_picture(const testing_support::Image& title);

// A file of the benchmark's own, removed however the benchmark ends, failing or not.
class OwnFile {
public:
    explicit OwnFile(std::string path) : path_(std::move(path)) {}
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;
    ~OwnFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace figures
