/*
 * Keeps a label's words and style beside the renderer's record of its last layout, so that an
 * unchanged label can keep its picture. New words raise the dirty flag and clean lowers it; the
 * destructor hook hands the picture back.
 */
#pragma once
#include <string>

#include "platform/engine/component_type.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_backend.h"
#include "platform/ui/graphic.h"

namespace plat {

// A label. Laid out again only when its words, size or style change.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void setText(std::string_view s) {
        if (text_ == s) return;
        text_.assign(s.data(), s.size());
        dirty_ = true;
    }
    // Writing these fields directly leaves dirty_ as it is; setText and markDirty raise it.
    float fontSize = 40;  // canvas units
    bool bold = true;
    bool wrap = false;
    TextAlign alignment = TextAlign::Center;

    // Renderer bookkeeping.
    bool dirty() const { return dirty_; }
    void markDirty() { dirty_ = true; }
    // Below 0 means no picture is held: OnDestroy frees an id of 0 or more, then sets -1 so it is
    // not freed twice.
    TextId textId = -1;
    float laidOutPixelSize = 0;
    float laidOutWrap = 0;
    SizeF laidOutSize;
    void clean() { dirty_ = false; }

    static void Describe(TypeBuilder<Text>& t) {
        t.field("text", &Text::text_)
            .field("color", &Text::color)
            .field("fontSize", &Text::fontSize)
            .field("bold", &Text::bold)
            .field("wrap", &Text::wrap)
            .field("alignment", &Text::alignment)
            .field("raycastTarget", &Text::raycastTarget);
    }

protected:
    void OnDestroy() override;

private:
    std::string text_;
    bool dirty_ = true;
};

}  // namespace plat
