// The platform back end of the program in a browser: the page's device, alive for good.
#include "screen/device.h"
#include "screen/web/web_device.h"

namespace screen {

Device* open_platform_device(std::string& error) {
    (void)error;  // the page has made its canvas before the program starts
    static web::WebDevice device;
    static bool open = false;
    if (!open) device.open();
    open = true;
    return &device;
}

}  // namespace screen
