#include "framework/DeviceClass.h"

int Iphone4_Check = 0;
int Iphone5_Check = 0;
int iphone_Y = 0;

namespace {

bool is(engine::Size s, float w, float h) {
    return s.width == w && s.height == h;
}

}  // namespace

void detectDeviceClass(engine::Size window) {
    if (is(window, 568, 320) || is(window, 1136, 640)) {
        Iphone5_Check = 1;
    } else if (is(window, 480, 320) || is(window, 960, 640)) {
        Iphone4_Check = 1;
    }
}

engine::Size chooseDesignSize(engine::Size pixels) {
    // Either side alone picks the wide design, so the portrait 640 x 1136 gets it too.
    if (pixels.width == 1136 || pixels.height == 1136) {
        return {1136, 640};
    }
    if (is(pixels, 480, 320) || is(pixels, 960, 640)) {
        return {480, 320};
    }
    return {1024, 768};
}

bool isPhoneClass() {
    return Iphone4_Check == 1 || Iphone5_Check == 1;
}

void resetDeviceClassForNewRun() {
    Iphone4_Check = 0;
    Iphone5_Check = 0;
    iphone_Y = 0;
}
