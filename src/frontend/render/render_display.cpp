#include "frontend/render/render_modes.h"
#include "frontend/render/renderer.h"

namespace quill::render {

Frame renderDisplay(const DisplaySnapshot& snapshot, const RenderOptions& options) {
    switch (snapshot.mode) {
        case cga::ScreenMode::Text80:
            return renderTextScreen(snapshot, options);
        case cga::ScreenMode::Colour320:
            return renderColour320(snapshot);
        case cga::ScreenMode::Mono640:
            return renderMono640(snapshot);
    }
    return renderTextScreen(snapshot, options);
}

}  // namespace quill::render
