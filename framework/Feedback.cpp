/*
 * Builds the button pulses as action sequences for the caller to run, and hands sounds and touch
 * points to the context.
 */
#include "framework/Feedback.h"

#include "framework/SceneContext.h"

std::unique_ptr<engine::Action> pressPulse() {
    return engine::sequence(engine::scaleTo(0.2, 0.9f), engine::scaleTo(0.2, 1.0f), engine::delay(1.0));
}

std::unique_ptr<engine::Action> optionPulse(float scaleMean) {
    // Worked out in double and rounded once, so 1.1 x 0.9 is the float nearest 0.99.
    const auto up = static_cast<float>(1.1 * static_cast<double>(scaleMean));
    // The pulse ends at scaleMean whatever scale it started from: 0.5 grows to 0.55, then returns
    // to 0.5.
    return engine::sequence(engine::scaleTo(0.2, up), engine::scaleTo(0.2, scaleMean));
}

void playSound(SceneContext& context, const char* file) {
    context.audio().playEffect(file);
}

void logTouchPoint(SceneContext& context, const char* format, engine::Vec2 point) {
    context.log().debug(format, static_cast<double>(point.x), static_cast<double>(point.y));
}
