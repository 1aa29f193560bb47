#include "framework/DeviceClass.h"

#include <array>

int Iphone4_Check = 0;
int Iphone5_Check = 0;
int iphone_Y = 0;

namespace {

enum class PhoneClass { Small, Wide };

struct PhoneSurface {
    engine::Size size;
    PhoneClass phoneClass;
};

// Every window or pixel size that belongs to a phone class, in points and in pixels.
constexpr std::array<PhoneSurface, 4> kPhoneSurfaces{{
    {{568, 320}, PhoneClass::Wide},
    {{1136, 640}, PhoneClass::Wide},
    {{480, 320}, PhoneClass::Small},
    {{960, 640}, PhoneClass::Small},
}};

// The design sizes of the two phone classes: the largest wide surface and the smallest small one.
constexpr engine::Size kWideDesignSize = kPhoneSurfaces[1].size;
constexpr engine::Size kSmallDesignSize = kPhoneSurfaces[2].size;
constexpr engine::Size kTabletDesignSize{1024, 768};

bool isSurfaceOf(engine::Size s, PhoneClass phoneClass) {
    for (const PhoneSurface& surface : kPhoneSurfaces) {
        if (surface.phoneClass == phoneClass && s == surface.size) {
            return true;
        }
    }
    return false;
}

}  // namespace

void detectDeviceClass(engine::Size window) {
    if (isSurfaceOf(window, PhoneClass::Wide)) {
        Iphone5_Check = 1;
    } else if (isSurfaceOf(window, PhoneClass::Small)) {
        Iphone4_Check = 1;
    }
}

engine::Size chooseDesignSize(engine::Size pixels) {
    // Either side alone picks the wide design, so the portrait 640 x 1136 gets it too.
    if (pixels.width == kWideDesignSize.width || pixels.height == kWideDesignSize.width) {
        return kWideDesignSize;
    }
    if (isSurfaceOf(pixels, PhoneClass::Small)) {
        return kSmallDesignSize;
    }
    return kTabletDesignSize;
}

bool isPhoneClass() {
    return Iphone4_Check == 1 || Iphone5_Check == 1;
}

void resetDeviceClassForNewRun() {
    Iphone4_Check = 0;
    Iphone5_Check = 0;
    iphone_Y = 0;
}
