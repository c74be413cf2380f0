/*
 * Keeps one culling flag for the whole process, false until set.
 */
#include "platform/render/GL.h"

namespace {
bool& Inverted() {
    static bool inverted = false;
    return inverted;
}
}  // namespace

bool GL::invertCulling() { return Inverted(); }
void GL::SetInvertCulling(bool inverted) { Inverted() = inverted; }
