// The platform back end of the program: the SDL device, alive until the process ends.
#include <memory>

#include "screen/device.h"
#include "screen/sdl/sdl_device.h"

namespace screen {

Device* open_platform_device(std::string& error) {
    static std::unique_ptr<sdl::SdlDevice> device;
    if (device) return device.get();
    auto opened = std::make_unique<sdl::SdlDevice>();
    if (!opened->open(error)) return nullptr;
    device = std::move(opened);
    return device.get();
}

}  // namespace screen
