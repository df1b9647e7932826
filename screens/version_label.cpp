/*
 * Writes a fixed name into the text component on its own object at start, adding the application
 * version unless that is empty; without a text it only warns.
 */
#include "screens/version_label.h"

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

void VersionLabel::Start() {
    plat::Text* text = gameObject()->GetComponent<plat::Text>();
    if (!text) {
        plat::Log::Warning("VersionLabel: no text on " + gameObject()->path());
        return;
    }
    const std::string& v = plat::Application::version();
    text->setText(v.empty() ? std::string("Plenquor") : "Plenquor " + v);
}
