/*
 * Connects a progress source to a bar: Start settles both references, and Update then pushes the
 * current value each frame.
 */
#include "sceneflow/LoadingBarFeed.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "sceneflow/LoadSceneObject.h"
#include "sceneflow/LoadingBar.h"

void LoadingBarFeed::Start() {
    // References set in scene data win; only empty ones are looked up on this object.
    if (!source) source = GetComponent<LoadSceneObject>();
    if (!bar) bar = GetComponent<LoadingBar>();
    if (!source || !bar) {
        Log::Error(Describe(this) + ": needs a LoadSceneObject and a LoadingBar; it stays off");
        SetEnabled(false);
    }
}

// Checked again because a reference can become empty after Start, when its object is destroyed.
void LoadingBarFeed::Update() {
    if (source && bar) bar->SetTartgetSize(source->GetProgress());
}

void LoadingBarFeed::Reflect(TypeBuilder<LoadingBarFeed>& type) {
    type.field("source", &LoadingBarFeed::source).field("bar", &LoadingBarFeed::bar);
}
