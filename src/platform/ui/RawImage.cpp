/*
 * Registers the texture and its shown part with the type builder.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/TypeBuilder.h"

void RawImage::Reflect(TypeBuilder<RawImage>& type) {
    type.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
}
