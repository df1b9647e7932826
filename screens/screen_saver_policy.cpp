#include "screens/screen_saver_policy.h"

#include "platform/engine/application.h"

void ScreenSaverPolicy::Update() {
    bool playing = gameplayPanel && gameplayPanel->activeInHierarchy();
    for (const plat::Ref<plat::Object>& o : idleOverlays)
        if (o && o->activeInHierarchy()) playing = false;
    if (playing == !plat::Application::screenSaverAllowed()) return;
    plat::Application::allowScreenSaver(!playing);
}

void ScreenSaverPolicy::OnDestroy() {
    // A scene reload opens on the home screen; the screen need not stay awake in between.
    if (!plat::Application::screenSaverAllowed()) plat::Application::allowScreenSaver(true);
}
