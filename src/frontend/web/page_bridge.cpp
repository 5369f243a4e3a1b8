#include "frontend/web/page_bridge.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

namespace {

// The page's side, in page.js: Module.quill. (JavaScript: clang-format would split "===".)
// clang-format off
EM_JS(int, quill_take_event, (char* buffer, int size), {
    const event = Module.quill.takeEvent();
    if (event === undefined) return -1;
    const needed = lengthBytesUTF8(event) + 1;
    if (needed > size) return needed;
    stringToUTF8(event, buffer, size);
    return 0;
});
EM_JS(void, quill_take_keys, (const char* names), { Module.quill.takeKeys(UTF8ToString(names)); });
EM_JS(int, quill_parameter, (const char* name, char* buffer, int size), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return -1;
    const needed = lengthBytesUTF8(value) + 1;
    if (needed > size) return needed;
    stringToUTF8(value, buffer, size);
    return 0;
});
EM_ASYNC_JS(void, quill_sleep, (double ms, int byEvents), { await Module.quill.sleep(ms, byEvents !== 0); });
EM_JS(void, quill_show_rows, (const std::uint8_t* rgba, int width, int height, int first, int last), {
    Module.quill.showRows(HEAPU8.subarray(rgba + first * width * 4, rgba + last * width * 4), width, height, first, last);
});
EM_JS(void, quill_play_tone, (double frequency, double seconds),
      { Module.quill.playTone(frequency, seconds); });
EM_JS(void, quill_silence, (), { Module.quill.silence(); });
EM_JS(void, quill_message, (const char* text), { Module.quill.message(UTF8ToString(text)); });
EM_JS(void, quill_ended, (int fatal), { Module.quill.ended(fatal != 0); });
EM_JS(void, quill_toggle_fullscreen, (), { Module.quill.toggleFullscreen(); });
EM_JS(void, quill_screenshot, (), { Module.quill.screenshot(); });
EM_JS(int, quill_drive_unstored, (), { return Module.quill.driveUnstored() ? 1 : 0; });
EM_ASYNC_JS(void, quill_store_drive, (), { await Module.quill.storeDrive(); });
EM_JS(void, quill_file_report, (const char* text), { Module.quill.fileReport(UTF8ToString(text)); });
EM_JS(void, quill_share_files, (const char* names),
      { Module.quill.shareFiles(UTF8ToString(names).split('/')); });
EM_JS(void, quill_share_refused, (const char* why), { Module.quill.shareRefused(UTF8ToString(why)); });
EM_JS(int, quill_shared_show, (char* buffer, int size), {
    const name = Module.quill.sharedShow();
    if (!name) return -1;
    const needed = lengthBytesUTF8(name) + 1;
    if (needed > size) return needed;
    stringToUTF8(name, buffer, size);
    return 0;
});
EM_JS(void, quill_shared_show_plays, (const char* name),
      { Module.quill.sharedShowPlays(UTF8ToString(name)); });
EM_JS(void, quill_shared_show_refused, (const char* why),
      { Module.quill.sharedShowRefused(UTF8ToString(why)); });
EM_JS(int, quill_test_request, (), { return Module.quill.testRequest(); });
EM_JS(int, quill_press_test_key, (), { return Module.quill.pressTestKey() ? 1 : 0; });
EM_JS(int, quill_test_wants_key_wait, (), { return Module.quill.testWantsKeyWait() ? 1 : 0; });
EM_JS(void, quill_record_test_picture, (), { Module.quill.recordTestPicture(); });
// clang-format on

// A text from the page through a buffer, enlarged once when the text does not fit.
template <class Fetch>
std::optional<std::string> fetchText(Fetch fetch) {
    std::vector<char> buffer(256);
    int result = fetch(buffer.data(), static_cast<int>(buffer.size()));
    if (result > 0) {
        buffer.resize(static_cast<std::size_t>(result));
        result = fetch(buffer.data(), static_cast<int>(buffer.size()));
    }
    if (result != 0) return std::nullopt;
    return std::string(buffer.data());
}

}  // namespace

namespace quill::web::page {

void sleep(double seconds, bool byEvents) {
    quill_sleep(seconds * 1000, byEvents ? 1 : 0);
}

std::optional<std::string> takeEvent() {
    return fetchText([](char* buffer, int size) { return quill_take_event(buffer, size); });
}

void takeKeys(std::string_view names) {
    quill_take_keys(std::string(names).c_str());
}

std::optional<std::string> parameter(std::string_view name) {
    const std::string key(name);
    return fetchText(
        [&](char* buffer, int size) { return quill_parameter(key.c_str(), buffer, size); });
}

void showRows(const PagePixels& pixels, const render::RowRuns& rows) {
    for (const render::FrameRows& run : rows) {
        quill_show_rows(pixels.data(), pixels.width(), pixels.height(), run.first, run.last);
    }
}

void playTone(double frequency, double seconds) {
    quill_play_tone(frequency, seconds);
}

void silence() {
    quill_silence();
}

void message(std::string_view text) {
    quill_message(std::string(text).c_str());
}

void ended(bool fatal) {
    quill_ended(fatal ? 1 : 0);
}

void toggleFullscreen() {
    quill_toggle_fullscreen();
}

void screenshot() {
    quill_screenshot();
}

bool driveUnstored() {
    return quill_drive_unstored() != 0;
}

void storeDrive() {
    quill_store_drive();
}

void fileReport(std::string_view text) {
    quill_file_report(std::string(text).c_str());
}

// File names have no "/": it joins them.
void shareFiles(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : "/") + name;
    quill_share_files(joined.c_str());
}

void shareRefused(std::string_view why) {
    quill_share_refused(std::string(why).c_str());
}

std::optional<std::string> sharedShow() {
    return fetchText([](char* buffer, int size) { return quill_shared_show(buffer, size); });
}

void sharedShowPlays(std::string_view name) {
    quill_shared_show_plays(std::string(name).c_str());
}

void sharedShowRefused(std::string_view why) {
    quill_shared_show_refused(std::string(why).c_str());
}

int testRequest() {
    return quill_test_request();
}

bool pressTestKey() {
    return quill_press_test_key() != 0;
}

bool testWantsKeyWait() {
    return quill_test_wants_key_wait() != 0;
}

void recordTestPicture() {
    quill_record_test_picture();
}

}  // namespace quill::web::page
