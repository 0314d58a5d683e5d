// The keyboard buffer between a back end's key events and the program's key polls. It holds
// at most 15 keys and drops further ones while full, and a key's auto-repeat enters only an
// empty buffer: holding a key gives one press and at most one repeat waiting, so the program
// is never left working off seconds of repeats after the key is let go. Distinct presses typed
// ahead are all kept, up to the bound.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace screen {

class KeyBuffer {
public:
    static constexpr size_t capacity = 15;

    // Offers a key string from a key event; true if it was kept.
    bool put(std::string key, bool repeat);
    // The oldest key, or "" when none waits.
    std::string take();
    bool empty() const { return keys_.empty(); }
    size_t size() const { return keys_.size(); }
    void clear() { keys_.clear(); }

private:
    std::vector<std::string> keys_;  // a few keys at most: taken from the front for little
    std::string last_offered_;
};

}  // namespace screen
