/*
 * Holds the fixed table of loadable devices and looks them up by name.
 */
#include "platform/xr/XRDeviceDescription.h"

#include <algorithm>
#include <cctype>

namespace {
// Characters are taken as unsigned because std::tolower is undefined for negative values.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
}  // namespace

const std::vector<XRDeviceDescription>& XRDeviceDescription::Supported() {
    static const std::vector<XRDeviceDescription> devices = {
        {"cardboard", true, true},
        {"", false, false},
    };
    // The table lives until the program ends, so XRService can keep pointers from Find() and
    // compare them.
    return devices;
}

const XRDeviceDescription* XRDeviceDescription::Find(const std::string& name) {
    for (const XRDeviceDescription& device : Supported())
        if (SameIgnoringCase(device.name, name)) return &device;
    return nullptr;
}
