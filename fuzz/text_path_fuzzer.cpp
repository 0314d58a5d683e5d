// Arbitrary bytes as a sequence of calls of the text and drawing services, with arbitrary
// positions, counts, colours and numbers (NaN and infinities included). The only way any of
// them may end the program is the run-time error for a call outside its range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"

namespace {

// Reads the input front to back; past its end every value is 0.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }

    // Past the end this gives 0 and leaves at_ alone, so a call whose arguments run out still goes
    // ahead, with zeros for the rest.
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int16_t int16() {
        // The low byte gets its own statement because the operands of | may be evaluated in either
        // order. Bytes 5E 01 give 0x015E = 350, and FF FF give -1.
        const auto low = byte();
        return static_cast<int16_t>(static_cast<uint16_t>(low | byte() << 8));
    }
    float single() {
        uint32_t bits = 0;
        // Lowest byte first whatever the host's byte order, so 00 00 80 7F becomes 0x7F800000,
        // which is +infinity as a float.
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(byte()) << (8 * i);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    screen::Point point() {
        const int16_t x = int16();
        return {x, int16()};
    }
    // A text of up to 255 bytes, its length first.
    std::string_view text() {
        const size_t length = std::min<size_t>(byte(), size_ - at_);
        // The view points into the fuzzer's buffer without copying; it has no terminator and may
        // hold zero bytes.
        const std::string_view t(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return t;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void one_call(Input& in) {
    // One byte picks the service: 20 % 14 = 6 sets a pixel. The divisor must match the number of
    // cases, and changing it gives saved inputs a different meaning. Taking this byte also
    // guarantees that the caller's loop ends.
    switch (in.byte() % 14) {
        case 0: {
            // Function arguments have no fixed evaluation order, so all but the last read go into
            // locals first, here and below. Otherwise the same input could mean different calls
            // under another compiler.
            const int16_t row = in.int16();
            screen::locate(row, in.int16());
            break;
        }
        case 1: {
            const bool line_end = in.byte() & 1;
            screen::print_text(in.text(), line_end);
            break;
        }
        case 2: {
            const bool line_end = in.byte() & 1;
            screen::print_number(in.single(), line_end);
            break;
        }
        case 3:
            screen::print_spaces(in.int16());
            break;
        case 4:
            screen::tab_to_column(in.int16());
            break;
        case 5:
            screen::draw_path(in.text());
            break;
        case 6: {
            const screen::Point p = in.point();
            screen::set_pixel(p, in.int16());
            break;
        }
        case 7: {
            const screen::Point from = in.point();
            const screen::Point to = in.point();
            const int colour = in.int16();
            // Any 16-bit value is cast, so the service also gets kinds that match no enumerator.
            const auto kind = static_cast<screen::LineKind>(in.int16());
            screen::draw_line(from, to, colour, kind, in.int16());
            break;
        }
        case 8: {
            const screen::Point to = in.point();
            const int colour = in.int16();
            const auto kind = static_cast<screen::LineKind>(in.int16());
            screen::draw_line_to(to, colour, kind, in.int16());
            break;
        }
        case 9: {
            const screen::Point centre = in.point();
            const float radius = in.single();
            screen::draw_circle(centre, radius, in.int16());
            break;
        }
        case 10: {
            const screen::Point start = in.point();
            const int fill = in.int16();
            screen::flood_fill(start, fill, in.int16());
            break;
        }
        case 11: {
            const int foreground = in.int16();
            if (in.byte() & 1) {
                screen::set_colour(foreground, in.int16());
            } else {
                screen::set_colour(foreground);
            }
            break;
        }
        case 12:
            screen::clear_screen();
            break;
        case 13:
            // The calls that follow run in whatever state this leaves.
            screen::set_graphics_mode(in.int16());
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Declared outside the try block so that it outlives the calls that use it. Installing it
    // resets the services, so one input's result does not depend on the inputs before it.
    screen::ScriptedDevice device;
    screen::install_device(device);
    Input in(data, size);
    try {
        screen::set_graphics_mode(9);
        while (!in.empty()) one_call(in);
    } catch (const screen::ProgramEnded& e) {
        // A run-time error ends this input early and its remaining bytes go unused. Another exit
        // code or message aborts, which the fuzzer reports as a crash. The message is in code page
        // 437, where 0x84 is ä.
        if (e.exit_code != 1 || e.message != "Unzul\x84ssiger Funktionsaufruf") std::abort();
    }
    return 0;
}
