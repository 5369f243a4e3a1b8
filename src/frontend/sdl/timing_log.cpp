#include "frontend/sdl/timing_log.h"

#include <cerrno>
#include <cstring>

namespace quill::window {

std::unique_ptr<TimingLog> TimingLog::open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::fprintf(stderr, "quillomatic: cannot write the timing log %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return nullptr;
    }
    return std::unique_ptr<TimingLog>(new TimingLog(file));
}

TimingLog::~TimingLog() {
    std::fclose(file_);
}

void TimingLog::key() {
    line("key", "");
}

void TimingLog::present(int width, int height, bool newPicture, std::chrono::microseconds took) {
    line(newPicture ? "present" : "redraw", " " + std::to_string(width) + "x" +
                                                std::to_string(height) + " " +
                                                std::to_string(took.count()));
}

void TimingLog::line(const char* what, const std::string& rest) {
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    std::fprintf(file_, "%s %lld%s\n", what, static_cast<long long>(now.count()), rest.c_str());
    kept_ = true;
    tick();
}

namespace {
constexpr auto kLongestKept = std::chrono::milliseconds(100);
}  // namespace

void TimingLog::tick() {
    const Clock::time_point now = Clock::now();
    if (kept_ && now - written_ >= kLongestKept) writeOut(now);
}

void TimingLog::beforeSleep(std::optional<Clock::time_point> until) {
    if (kept_ && (!until || *until >= written_ + kLongestKept)) writeOut(Clock::now());
}

void TimingLog::writeOut(Clock::time_point now) {
    std::fflush(file_);
    kept_ = false;
    written_ = now;
}

}  // namespace quill::window
