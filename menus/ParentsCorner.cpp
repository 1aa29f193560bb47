#include "menus/ParentsCorner.h"

#include "engine/core/Engine.h"
#include "framework/KeepingNote.h"
#include "framework/Navigation.h"
#include "framework/SceneChange.h"
#include "framework/ScreenFactory.h"

namespace {

constexpr engine::Color3B kInk{30, 40, 90};
constexpr const char* kPrivacyLine = "Tindlebrook collects nothing and shows no adverts.";
// The rows' plates are the quiz's white picture plate, drawn wide and low.
constexpr const char* kPlate = "White_bg_picture.png";
constexpr float kPlateScaleX = 2.1f;
constexpr float kPlateScaleY = 0.45f;
constexpr float kFirstRowY = 540;
constexpr float kRowStep = 120;

}  // namespace

std::unique_ptr<ParentsCorner> ParentsCorner::create() {
    return createScreen<ParentsCorner>();
}

std::unique_ptr<engine::Scene> ParentsCorner::createScene() {
    return createSceneWith<ParentsCorner>();
}

std::string ParentsCorner::rowText(Setting which) {
    return std::string(infoOf(which).label) + (isOn(which) ? ": on" : ": off");
}

bool ParentsCorner::init() {
    if (!Screen::init()) {
        return false;
    }
    registerKeyListener();
    computeScaleFactors();
    background = addBackground("main_bg_ipad.png", "background");
    auto title = engine::Label::create("Parents' corner", "Marker Felt.ttf", 64 * scaleMean);
    title->setName("titleLabel");
    title->setColor(kInk);
    title->setPosition(canvas(512, 670));
    titleLabel = addChild(std::move(title), kTextLayer);
    for (std::size_t i = 0; i < kSettingInfo.size(); ++i) {
        const float y = kFirstRowY - kRowStep * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        settingPlate[i] = addPicture(kPlate, "settingPlate" + n, canvas(512, y), kItemLayer, scaleMean);
        settingPlate[i]->setScaleX(kPlateScaleX * scaleMean);
        settingPlate[i]->setScaleY(kPlateScaleY * scaleMean);
        auto label = engine::Label::create(rowText(kSettingInfo[i].which), "arial.ttf", 36 * scaleMean);
        label->setName("settingLabel" + n);
        label->setColor({0, 0, 0});
        label->setPosition(canvas(512, y));
        settingLabel[i] = addChild(std::move(label), kTextLayer);
        addFocusable(&settingPlate[i]);
    }
    auto privacy = engine::Label::create(kPrivacyLine, "arial.ttf", 30 * scaleMean);
    privacy->setName("privacyLabel");
    privacy->setColor(kInk);
    privacy->setPosition(canvas(512, 215));
    privacyLabel = addChild(std::move(privacy), kTextLayer);
    if (!keepingNote().empty()) {
        auto keeping = engine::Label::create(keepingNote(), "arial.ttf", 24 * scaleMean);
        keeping->setName("keepingLabel");
        keeping->setColor(kInk);
        keeping->setPosition(canvas(512, 170));
        keepingLabel = addChild(std::move(keeping), kTextLayer);
    }
    backButton = addPicture("btn_bck.png", "backButton", canvas(100, 100), kItemLayer, scaleMean);
    addFocusable(&backButton);
    registerTouchListener();
    return true;
}

void ParentsCorner::describeState(std::vector<std::pair<std::string, std::string>>& fields) const {
    Screen::describeState(fields);
    for (const SettingInfo& info : kSettingInfo) {
        fields.emplace_back(info.name, isOn(info.which) ? "on" : "off");
    }
}

void ParentsCorner::showRow(std::size_t row) {
    settingLabel[row]->setText(rowText(kSettingInfo[row].which));
}

void ParentsCorner::onTouchesBegan(const engine::TouchBatch& touches) {
    const engine::Vec2 p = touchPoint(touches);
    for (std::size_t i = 0; i < kSettingInfo.size(); ++i) {
        if (!settingPlate[i]->getBoundingBox().containsPoint(p)) {
            continue;
        }
        const Setting which = kSettingInfo[i].which;
        changeSetting(which, !isOn(which));
        showRow(i);
        // After the change: turning sound off is silent, turning it on is heard.
        engine::Engine::current().audio().playEffect("click.mp3");
        return;
    }
    if (backButton->getBoundingBox().containsPoint(p) && backButton->getNumberOfRunningActions() == 0) {
        changeSceneByButton(*backButton, {false, "click.mp3", engine::TransitionStyle::SlideBack},
                            [] { return makeScene(Destination::MainMenu); });
    }
}

void ParentsCorner::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) {
        replaceSceneNow(makeScene(Destination::MainMenu));
    }
}
