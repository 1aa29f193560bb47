/*
 * Lays out a column of settings, one plate and one label for each entry of kSettingInfo, and turns
 * touches on them into changes of the shared SceneContext. init() places everything from kPlaces
 * and keeps plain pointers to the nodes it adds; the touch handler tests those nodes' boxes, so it
 * relies on a completed init(). The settings live in the context and not here: a touch changes the
 * context first, and the row's text is then read back from it. Both ways out of the screen have
 * the context make the next scene.
 */
#include "menus/ParentsCorner.h"

#include "framework/Navigation.h"
#include "framework/SceneChange.h"
#include "framework/SceneContext.h"
#include "framework/ScreenFactory.h"

namespace {

constexpr engine::Color3B kInk{30, 40, 90};
constexpr const char* kPrivacyLine = "Tindlebrook collects nothing and shows no adverts.";
// The rows' plates are the quiz's white picture plate, drawn wide and low.
constexpr const char* kPlate = "White_bg_picture.png";
// Both factors are multiplied by scaleMean in init(), so the plate keeps its shape at any scale.
constexpr float kPlateScaleX = 2.1f;
constexpr float kPlateScaleY = 0.36f;
// The progress page's button: the same plate, shorter.
constexpr float kButtonScaleX = 0.9f;

// Every place of the corner on the reference canvas, and its text sizes before scaling.
struct CornerPlaces {
    engine::Vec2 title;
    float titleSize;
    engine::Vec2 firstRow;  ///< the first setting's plate and label; the others below it
    // Subtracted once for each row, as y grows upwards: rows 0, 1 and 2 lie at 560, 460 and 360. A
    // row 4 would fall at 160, among the lines at 192 and 150, so a fifth setting needs other
    // places.
    float rowStep;
    float rowTextSize;
    engine::Vec2 privacy;
    float privacyTextSize;
    engine::Vec2 keeping;  ///< the line on how the settings are kept, when there is one
    float keepingTextSize;
    engine::Vec2 backButton;
    engine::Vec2 progressButton;
};
// Designated initialisers must keep the order in which CornerPlaces declares its members, and a
// member left out becomes zero.
constexpr CornerPlaces kPlaces{
    .title = {512, 670},
    .titleSize = 64,
    .firstRow = {512, 560},
    .rowStep = 100,
    .rowTextSize = 36,
    .privacy = {512, 192},
    .privacyTextSize = 30,
    .keeping = {512, 150},
    .keepingTextSize = 22,
    .backButton = {85, 85},
    .progressButton = {880, 90},
};

}  // namespace

std::unique_ptr<ParentsCorner> ParentsCorner::create(SceneContext& context) {
    return createScreen<ParentsCorner>(context);
}

// Asks the context at each call, so the text holds only for that moment and showRow() has to make
// it again after a change.
std::string ParentsCorner::rowText(Setting which) const {
    return std::string(infoOf(which).label) + (context().isOn(which) ? ": on" : ": off");
}

// Nothing is added when the base class fails. The scale factors are computed before the first use
// of scaleMean, which goes into the text sizes and plate scales below.
bool ParentsCorner::init() {
    if (!Screen::init()) {
        return false;
    }
    registerKeyListener();
    computeScaleFactors();
    background = addBackground("main_bg_ipad.png", "background");
    auto title =
        engine::Label::create(context().assets(), "Parents' corner", "Marker Felt.ttf", kPlaces.titleSize * scaleMean);
    title->setName("titleLabel");
    title->setColor(kInk);
    title->setPosition(canvas(kPlaces.title.x, kPlaces.title.y));
    // The move gives the label away, so its name, colour and place are set before it; the pointer
    // kept here does not own the label.
    titleLabel = addChild(std::move(title), kTextLayer);
    for (std::size_t i = 0; i < kSettingInfo.size(); ++i) {
        const float x = kPlaces.firstRow.x;
        const float y = kPlaces.firstRow.y - kPlaces.rowStep * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        settingPlate[i] = addPicture(kPlate, "settingPlate" + n, canvas(x, y), kItemLayer, scaleMean);
        settingPlate[i]->setScaleX(kPlateScaleX * scaleMean);
        settingPlate[i]->setScaleY(kPlateScaleY * scaleMean);
        auto label = engine::Label::create(context().assets(), rowText(kSettingInfo[i].which), "arial.ttf",
                                           kPlaces.rowTextSize * scaleMean);
        label->setName("settingLabel" + n);
        label->setColor({0, 0, 0});
        label->setPosition(canvas(x, y));
        settingLabel[i] = addChild(std::move(label), kTextLayer);
        // Registers the address of the array's slot, not the sprite itself, so the registration is
        // tied to this object's storage.
        addFocusable(&settingPlate[i]);
    }
    auto privacy =
        engine::Label::create(context().assets(), kPrivacyLine, "arial.ttf", kPlaces.privacyTextSize * scaleMean);
    privacy->setName("privacyLabel");
    privacy->setColor(kInk);
    privacy->setPosition(canvas(kPlaces.privacy.x, kPlaces.privacy.y));
    privacyLabel = addChild(std::move(privacy), kTextLayer);
    // Without a note keepingLabel stays null, so code that uses it must check it first.
    if (!context().keepingNote().empty()) {
        auto keeping = engine::Label::create(context().assets(), context().keepingNote(), "arial.ttf",
                                             kPlaces.keepingTextSize * scaleMean);
        keeping->setName("keepingLabel");
        keeping->setColor(kInk);
        keeping->setPosition(canvas(kPlaces.keeping.x, kPlaces.keeping.y));
        keepingLabel = addChild(std::move(keeping), kTextLayer);
    }
    backButton = addPicture("btn_bck.png", "backButton", canvas(kPlaces.backButton.x, kPlaces.backButton.y), kItemLayer,
                            scaleMean);
    addFocusable(&backButton);
    addProgressButton();
    // Touches are listened for after all the plates and buttons are made, because onTouchesBegan()
    // uses their pointers unchecked.
    registerTouchListener();
    return true;
}

// The label is added beside the plate and not as its child, so the plate's uneven scale does not
// stretch the text.
void ParentsCorner::addProgressButton() {
    const engine::Vec2 at = canvas(kPlaces.progressButton.x, kPlaces.progressButton.y);
    progressButton = addPicture(kPlate, "progressButton", at, kItemLayer, scaleMean);
    progressButton->setScaleX(kButtonScaleX * scaleMean);
    progressButton->setScaleY(kPlateScaleY * scaleMean);
    auto label = engine::Label::create(context().assets(), "Progress", "arial.ttf", kPlaces.rowTextSize * scaleMean);
    label->setName("progressLabel");
    label->setColor({0, 0, 0});
    label->setPosition(at);
    progressLabel = addChild(std::move(label), kTextLayer);
    addFocusable(&progressButton);
}

void ParentsCorner::describeState(std::vector<std::pair<std::string, std::string>>& fields) const {
    Screen::describeState(fields);
    for (const SettingInfo& info : kSettingInfo) {
        fields.emplace_back(info.name, context().isOn(info.which) ? "on" : "off");
    }
}

// `row` must be below kSettingInfo.size(): it indexes both arrays unchecked, and they share one
// order.
void ParentsCorner::showRow(std::size_t row) {
    settingLabel[row]->setText(rowText(kSettingInfo[row].which));
}

// Rows are tested first, then the progress button, then the back button; the first match ends the
// search, so one touch does one thing.
void ParentsCorner::onTouchesBegan(const engine::TouchBatch& touches) {
    const engine::Vec2 p = touchPoint(touches);
    for (std::size_t i = 0; i < kSettingInfo.size(); ++i) {
        if (!settingPlate[i]->getBoundingBox().containsPoint(p)) {
            continue;
        }
        const Setting which = kSettingInfo[i].which;
        context().changeSetting(which, !context().isOn(which));
        showRow(i);
        // After the change: turning sound off is silent, turning it on is heard.
        context().audio().playEffect("click.mp3");
        return;
    }
    // A button with an action still running is passed over, so a repeated tap in that time asks
    // for no second scene change.
    if (progressButton->getBoundingBox().containsPoint(p) && progressButton->getNumberOfRunningActions() == 0) {
        // The callback captures this screen, which must therefore still exist when the next scene
        // is made.
        changeSceneByButton(context(), *progressButton, {false, "click.mp3", engine::TransitionStyle::SlideIn},
                            [this] { return context().makeScene(Destination::ProgressPage); });
        return;
    }
    if (backButton->getBoundingBox().containsPoint(p) && backButton->getNumberOfRunningActions() == 0) {
        changeSceneByButton(context(), *backButton, {false, "click.mp3", engine::TransitionStyle::SlideBack},
                            [this] { return context().makeScene(Destination::MainMenu); });
    }
}

void ParentsCorner::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) {
        replaceSceneNow(context(), context().makeScene(Destination::MainMenu));
    }
}
