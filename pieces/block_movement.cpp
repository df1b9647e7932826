/*
 * Places a UI rectangle at the pointer position given with each drag call.
 */
#include "pieces/block_movement.h"

#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"

void BlockMovement::Describe(plat::TypeBuilder<BlockMovement>& t) { t.field("rectTransform", &BlockMovement::rectTransform); }

void BlockMovement::Start() {
    // A rectangle already set by the scene is kept.
    if (!rectTransform) rectTransform = gameObject()->GetComponent<plat::RectTransform>();
}

void BlockMovement::OnDrag(plat::Vec2 pointerPosition) {
    // Without a rectangle the drag is ignored.
    if (plat::RectTransform* rect = rectTransform.get()) rect->anchoredPosition = pointerPosition;
}
