// Built with the include roots the render library sees: its own header is found, the ui header
// above it must not be.
#include "platform/render/camera.h"
#include "platform/ui/button.h"
