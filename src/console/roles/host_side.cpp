#include "console/roles/host_side.h"

#include "console/model/console_core.h"

namespace quill {

void HostSide::press(KeyPress key) {
    core_.press(key);
}
void HostSide::press(std::initializer_list<KeyPress> keys) {
    core_.press(keys);
}
DisplaySnapshot HostSide::snapshot() const {
    return core_.snapshot();
}
SnapshotChanges HostSide::refreshSnapshot(DisplaySnapshot& s) const {
    return core_.refreshSnapshot(s);
}
void HostSide::setPictureListener(std::function<void()> listener) {
    core_.setPictureListener(std::move(listener));
}
bool HostSide::watchPicture(const DisplaySnapshot& shown) {
    return core_.watchPicture(shown);
}
void HostSide::timeAdvanced() {
    core_.timeAdvanced();
}
void HostSide::waitUntilIdle() {
    core_.waitUntilIdle();
}
AwaitedInput HostSide::awaitedInput() const {
    return core_.awaitedInput();
}
std::optional<double> HostSide::awaitedReading() const {
    return core_.awaitedReading();
}
void HostSide::powerOff() {
    core_.powerOff();
}
void HostSide::setRescueUnsavedWork(bool on) {
    core_.setRescueUnsavedWork(on);
}
void HostSide::setPacing(const Pacing& pacing) {
    core_.setPacing(pacing);
}
void HostSide::markEnded(ProgramEnd::Kind kind) {
    core_.markEnded(kind);
}
bool HostSide::ended() const {
    return core_.ended();
}
ProgramEnd::Kind HostSide::endKind() const {
    return core_.endKind();
}

}  // namespace quill
