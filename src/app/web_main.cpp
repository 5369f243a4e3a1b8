// quillomatic.js / quillomatic.wasm: QUILLOMATIC in a web page (src/frontend/web/page). The
// page fills drive C: from the browser's storage and the demo drive (packed in as /demo) before
// this starts. The page's "speed" parameter is the machine's speed (a factor, 0 unpaced). A page
// opened with a shared show plays it from a drive of its own, in play-only mode.
#include <exception>
#include <string>

#include "console/console_host.h"
#include "frontend/common/pacing_settings.h"
#include "frontend/web/page_bridge.h"
#include "frontend/web/page_host.h"
#include "frontend/web/web_drive.h"

namespace {

// The folders of the page's file system; page.js names the same ones.
constexpr const char* kDriveFolder = "/c";
constexpr const char* kUploadFolder = "/upload";
constexpr const char* kLinkFolder = "/link";
constexpr const char* kSharedDriveFolder = "/shared";
constexpr const char* kPrinterFile = "/printer/LPT1.TXT";

double speedParameter() {
    using quill::frontend::kDefaultSpeed;
    const auto text = quill::web::page::parameter("speed");
    if (!text) return kDefaultSpeed;
    if (const auto speed = quill::frontend::parseSpeed(*text)) return *speed;
    quill::web::page::message("speed=" + *text + " is not a number of 0 or more; speed 1 is used");
    return kDefaultSpeed;
}

// The shared show's files go onto their own drive; the show's DOS name, or nothing when the
// page was opened without one or its files are refused (the page is told why).
std::string sharedShowToPlay() {
    using namespace quill;
    const auto show = web::page::sharedShow();
    if (!show) return {};
    try {
        if (const auto refusal = web::placeSharedFiles(kLinkFolder, kSharedDriveFolder)) {
            web::page::sharedShowRefused(*refusal);
            return {};
        }
    } catch (const std::exception& e) {
        web::page::sharedShowRefused(e.what());
        return {};
    }
    const auto name = dosNameOfHostFile(*show);
    if (!name) {
        web::page::sharedShowRefused(*show + " is no DOS name");
        return {};
    }
    web::page::sharedShowPlays(name->fileName());
    return name->fileName();
}

}  // namespace

int main() {
    using namespace quill;
    const auto printer = makeHostPrinter(kPrinterFile, "/");
    web::PageSetup setup{.speed = speedParameter(),
                         .printer = printer.get(),
                         .drive = kDriveFolder,
                         .userDrive = kDriveFolder,
                         .upload = kUploadFolder,
                         .start = {}};
    setup.start.playShow = sharedShowToPlay();
    if (!setup.start.playShow.empty()) setup.drive = kSharedDriveFolder;
    const ProgramEnd::Kind end = web::runInPage(setup);
    return end == ProgramEnd::Kind::FatalError ? 1 : 0;
}
