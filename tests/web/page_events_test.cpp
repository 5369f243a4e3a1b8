#include "frontend/web/page_events.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace quill::web {
namespace {

// A readable form of what a page key does, so that a wrong mapping shows what it gave.
std::string describe(const PageKeyAction& action) {
    if (const auto* press = std::get_if<KeyPress>(&action)) {
        const char* kinds[] = {"char ", "ext ", "F"};
        return kinds[static_cast<int>(press->kind)] + std::to_string(press->code);
    }
    if (const auto* command = std::get_if<frontend::FrontendCommand>(&action)) {
        return *command == frontend::FrontendCommand::Screenshot ? "screenshot" : "fullscreen";
    }
    if (const auto* typed = std::get_if<TypedText>(&action)) {
        std::string codes = "typed";
        for (const char c : typed->cp437) {
            codes += ' ' + std::to_string(static_cast<unsigned char>(c));
        }
        return codes;
    }
    return "nothing";
}

struct EventCase {
    std::string name;
    std::string event;     // as page.js queues it
    std::string expected;  // what the program is given
    friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
};

class PageEventTest : public testing::TestWithParam<EventCase> {};

TEST_P(PageEventTest, KeyEventsBecomeWhatThePcKeyboardGives) {
    const auto event = parsePageEvent(GetParam().event);
    if (GetParam().expected == "no event") {
        EXPECT_FALSE(event.has_value());
        return;
    }
    ASSERT_TRUE(event.has_value());
    const auto* key = std::get_if<PageKey>(&*event);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(describe(pageKeyAction(*key)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    PageEvents, PageEventTest,
    testing::Values(
        EventCase{"Letter", "k00x", "typed 120"}, EventCase{"Space", "k00 ", "typed 32"},
        EventCase{"KeypadDigitWithNumLock", "k007", "typed 55"},
        EventCase{"NonAsciiInTheCodePage", "k00\xC3\xA9", "typed 130"},
        EventCase{"CharacterTheCodePageLacks", "k00\xE2\x82\xAC", "typed 63"},
        EventCase{"AltGrCharacter", "k11@", "typed 64"},
        EventCase{"CtrlLetterIsTheBrowsers", "k10c", "nothing"},
        EventCase{"AltLetterIsTheBrowsers", "k01f", "nothing"},
        EventCase{"ArrowDown", "k00ArrowDown", "ext 80"},
        EventCase{"CtrlArrowLeft", "k10ArrowLeft", "ext 115"},
        EventCase{"PageUp", "k00PageUp", "ext 73"}, EventCase{"Enter", "k00Enter", "char 13"},
        EventCase{"Escape", "k00Escape", "char 27"}, EventCase{"F1", "k00F1", "F1"},
        EventCase{"AltF10", "k01F10", "F10"}, EventCase{"AltEnter", "k01Enter", "fullscreen"},
        EventCase{"CtrlF5", "k10F5", "screenshot"},
        EventCase{"KeyThePcLacks", "k00Shift", "nothing"},
        EventCase{"FunctionKeyThePcLacks", "k00F11", "nothing"},
        EventCase{"BadModifierFlag", "k20x", "no event"}, EventCase{"NoKeyName", "k00", "no event"},
        EventCase{"UnknownKind", "zabc", "no event"}, EventCase{"Empty", "", "no event"}));

TEST(PageEvents, FileEventsNameTheUploadedFile) {
    const auto event = parsePageEvent("fMY SHOW.SHW");
    ASSERT_TRUE(event.has_value());
    const auto* file = std::get_if<PageFile>(&*event);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->name, "MY SHOW.SHW");
    EXPECT_FALSE(parsePageEvent("f").has_value());
}

TEST(PageEvents, ShareAndSpeedEventsCarryTheirValue) {
    const auto share = parsePageEvent("sDEMO.SHW");
    ASSERT_TRUE(share.has_value());
    ASSERT_NE(std::get_if<PageShare>(&*share), nullptr);
    EXPECT_EQ(std::get<PageShare>(*share).show, "DEMO.SHW");
    EXPECT_FALSE(parsePageEvent("s").has_value());

    for (const auto& [text, speed] : {std::pair{"v2", 2.0}, {"v0", 0.0}, {"v0.5", 0.5}}) {
        const auto event = parsePageEvent(text);
        ASSERT_TRUE(event.has_value()) << text;
        ASSERT_NE(std::get_if<PageSpeed>(&*event), nullptr) << text;
        EXPECT_EQ(std::get<PageSpeed>(*event).speed, speed) << text;
    }
    for (const char* refused : {"v", "v-1", "vfast", "vinf"})
        EXPECT_FALSE(parsePageEvent(refused).has_value()) << refused;
}

TEST(PageEvents, ThePageIsToldEveryNamedKeyByItsBrowserName) {
    std::vector<std::string> names;
    std::stringstream list(namedKeyList());
    for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    ASSERT_EQ(names.size(), kNamedKeys.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], kNamedKeys[i].name);
}

}  // namespace
}  // namespace quill::web
