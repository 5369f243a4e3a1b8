// quillomatic.js / quillomatic.wasm: QUILLOMATIC in a web page (src/frontend/web/page). The
// page mounts drive C: from the browser's storage before this starts; the demo drive is packed
// in as /demo. The page's "speed" parameter is the machine's speed (a factor, 0 unpaced).
#include <exception>
#include <string>

#include "console/console_host.h"
#include "frontend/common/pacing_settings.h"
#include "frontend/web/page_bridge.h"
#include "frontend/web/page_host.h"
#include "frontend/web/web_drive.h"

namespace {

// The folders of the page's file system; page.js names the same ones.
constexpr const char* kDemoFolder = "/demo";
constexpr const char* kDriveFolder = "/c";
constexpr const char* kUploadFolder = "/upload";
constexpr const char* kPrinterFile = "/printer/LPT1.TXT";

double speedParameter() {
    using quill::frontend::kDefaultSpeed;
    const auto text = quill::web::page::parameter("speed");
    if (!text) return kDefaultSpeed;
    if (const auto speed = quill::frontend::parseSpeed(*text)) return *speed;
    quill::web::page::message("speed=" + *text + " is not a number of 0 or more; speed 1 is used");
    return kDefaultSpeed;
}

}  // namespace

int main() {
    using namespace quill;
    try {
        web::addDemoFiles(kDemoFolder, kDriveFolder);
    } catch (const std::exception& e) {
        web::page::message(std::string("The demo files could not all be put on drive C: ") +
                           e.what());
    }
    const auto printer = makeHostPrinter(kPrinterFile, "/");
    const ProgramEnd::Kind end =
        web::runInPage({.pacing = frontend::pacingForSpeed(speedParameter()),
                        .printer = printer.get(),
                        .drive = kDriveFolder,
                        .upload = kUploadFolder});
    return end == ProgramEnd::Kind::FatalError ? 1 : 0;
}
