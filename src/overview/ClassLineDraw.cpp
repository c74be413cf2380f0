/*
 * Fades a three-point line by rewriting the alpha keys of its gradient and handing that gradient
 * to the line renderer. Start keeps copies of the authored keys and then hides the line, so the
 * copies must be taken first. ShowLine and HideLine each start a routine through Restart, which
 * lets one fade at a time hold `coro`. Both fades and Hide write through Apply, while Update moves
 * just the end point.
 */
#include "overview/ClassLineDraw.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Canvas.h"

namespace {
/// A fade lasts this many seconds of fixed time steps.
constexpr float kFadeTime = 0.5f;
constexpr int kPointCount = 3;
constexpr int kTargetPoint = 2;
}  // namespace

void ClassLineDraw::Start() {
    lineRenderer = GetComponent<LineRenderer>();
    if (lineRenderer)
        lineRenderer->SetPositionCount(kPointCount);
    else
        faults_.Report(*this, "no LineRenderer on the object; the line is not drawn");
    canvas = transform().root()->sceneObject().GetComponentInChildren<Canvas>();
    // Copied before Hide zeroes the alphas in `gradient`; taken afterwards, the show fade would
    // have 0 as its goal.
    alphaKey = gradient.alphaKeys();
    colorKey = gradient.colorKeys();
    Hide();
}

void ClassLineDraw::Update() {
    if (!lineRenderer) return;
    if (!Target) return faults_.Report(*this, "no Target; the line's end stays where it is");
    lineRenderer->SetPosition(kTargetPoint, Target->position());
}

void ClassLineDraw::Hide() {
    std::vector<GradientAlphaKey> alphas = gradient.alphaKeys();
    for (GradientAlphaKey& key : alphas) key.alpha = 0.0f;
    Apply(gradient.colorKeys(), alphas);
    Hiding = true;
}

void ClassLineDraw::ShowLine() {
    Restart(showLineAction());
    Hiding = false;
}

void ClassLineDraw::HideLine() {
    Restart(hideLineAction());
    Hiding = true;
}

// Stops the earlier fade first, since two running routines would overwrite each other's alphas in
// the shared gradient.
void ClassLineDraw::Restart(Routine routine) {
    if (coro) StopRoutine(coro);
    coro = StartRoutine(std::move(routine));
}

Routine ClassLineDraw::showLineAction() {
    std::vector<GradientAlphaKey> alphas = gradient.alphaKeys();
    const std::vector<GradientColorKey> colors = gradient.colorKeys();
    // With a 0.1 s step the shares are 0, 0.2, 0.4, 0.6 and 0.8, so an alpha going from 0 to 1
    // ends at 1 - 0.8 * 0.6 * 0.4 * 0.2 = 0.9616.
    for (float t = 0.0f; t < kFadeTime; t += Time::fixedDeltaTime()) {
        // The authored list can be shorter only if the gradient was replaced since Start.
        for (size_t i = 0; i < alphas.size() && i < alphaKey.size(); ++i)
            alphas[i].alpha = Mathf::Lerp(alphas[i].alpha, alphaKey[i].alpha, 2.0f * t);
        Apply(colors, alphas);
        co_await NextFrame{};
    }
    Apply(colors, alphas);
}

Routine ClassLineDraw::hideLineAction() {
    std::vector<GradientAlphaKey> alphas = gradient.alphaKeys();
    for (float t = 0.0f; t < kFadeTime; t += Time::fixedDeltaTime()) {
        for (GradientAlphaKey& key : alphas) key.alpha = Mathf::Lerp(key.alpha, 0.0f, 2.0f * t);
        Apply(colorKey, alphas);
        co_await NextFrame{};
    }
    // The last share stays below 1 and leaves a remainder, so the alphas are set to 0 outright.
    for (GradientAlphaKey& key : alphas) key.alpha = 0.0f;
    Apply(colorKey, alphas);
}

// Takes both lists by value: a fade passes its own `alphas` and still has them for the next step,
// while the copies are moved into the gradient.
void ClassLineDraw::Apply(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    gradient.SetKeys(std::move(colors), std::move(alphas));
    if (lineRenderer) lineRenderer->SetColorGradient(gradient);
}

void ClassLineDraw::Reflect(TypeBuilder<ClassLineDraw>& type) {
    type.field("Target", &ClassLineDraw::Target)
        .privateField("lineRenderer", &ClassLineDraw::lineRenderer)
        .privateField("canvas", &ClassLineDraw::canvas)
        .field("gradient", &ClassLineDraw::gradient)
        .privateField("colorKey", &ClassLineDraw::colorKey)
        .privateField("alphaKey", &ClassLineDraw::alphaKey)
        .privateField("coro", &ClassLineDraw::coro)
        .field("Hiding", &ClassLineDraw::Hiding)
        .method("ShowLine", &ClassLineDraw::ShowLine)
        .method("HideLine", &ClassLineDraw::HideLine)
        .method("Hide", &ClassLineDraw::Hide);
}
