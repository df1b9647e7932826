#include "platform/ui/text.h"

#include "platform/ui/scene_renderer.h"

namespace plat {

// The laid-out picture of a label belongs to the renderer; give it back with the label.
void Text::OnDestroy() {
    if (RenderBackend* b = SceneRenderer::backend(); b && textId >= 0) b->destroyText(textId);
    textId = -1;
}

}  // namespace plat
