/*
 * Names the text's own fields and its SetText method for reflection in one chain; members
 * inherited from Graphic are not listed here.
 */
#include "platform/ui/Text.h"

#include "platform/core/TypeBuilder.h"

void Text::Reflect(TypeBuilder<Text>& type) {
    type.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("lineSpacing", &Text::lineSpacing)
        .field("supportRichText", &Text::supportRichText)
        .method("SetText", &Text::SetText);
}
