/*
 * At the EndOfFrame step, finds the render service and calls FinishFrame if its back end is the GL
 * one.
 */
#include "viewer/GlFrameEnd.h"

#include "platform/core/Runtime.h"
#include "platform/render/RenderService.h"
#include "viewer/GlRenderBackend.h"

void GlFrameEnd::OnFrameStep(FrameStep step) {
    if (step != FrameStep::EndOfFrame) return;
    RenderService* render = runtime_.FindService<RenderService>();
    if (auto* backend = render ? dynamic_cast<GlRenderBackend*>(&render->backend()) : nullptr) backend->FinishFrame();
}
