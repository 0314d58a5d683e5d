/*
 * Reads a window's icon from its X property over a connection opened and closed within the one
 * call. The property holds width, height and then the pixels row by row. A failed connection, a
 * missing property or too few items all end in the same empty image.
 */
#include "tests/window/harness/window_icon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace window_testing {

testing_support::Image window_icon(const std::string& display, const std::string& window) {
    testing_support::Image icon;
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return icon;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(d, "_NET_WM_ICON", False);
    // The length counts 32-bit units, so up to 4 MiB is read; a longer property arrives cut off.
    if (XGetWindowProperty(d, std::strtoul(window.c_str(), nullptr, 10), property, 0, 1 << 20,
                           False, XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
        data && format == 32 && items >= 2) {
        // Xlib hands 32-bit items over as longs, each pixel as ARGB.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        const unsigned long width = values[0], height = values[1];
        // A 2 by 2 icon needs 6 items.
        if (items >= 2 + width * height) {
            icon.width = static_cast<int>(width);
            icon.height = static_cast<int>(height);
            for (unsigned long i = 0; i < width * height; ++i) {
                const unsigned long argb = values[2 + i];
                // Each cast keeps the low 8 bits: 0xFF204060 gives 0x20, 0x40, 0x60.
                icon.pixels.push_back({static_cast<uint8_t>(argb >> 16),
                                       static_cast<uint8_t>(argb >> 8),
                                       static_cast<uint8_t>(argb)});
            }
        }
    }
    if (data) XFree(data);
    XCloseDisplay(d);
    return icon;
}

}  // namespace window_testing
