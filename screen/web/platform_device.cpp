// The platform back end of the program in a browser: the page's device, alive for good.
#include "screen/device.h"
#include "screen/web/web_device.h"

namespace screen {

Device* open_platform_device(const PlatformStart& start, std::string& error) {
    // A page has no command line, and its icons are in its own files; it has made its canvas
    // before the program starts.
    (void)error;
    static web::WebDevice device;
    static bool open = false;
    if (!open) device.open(start.options);
    open = true;
    return &device;
}

}  // namespace screen
