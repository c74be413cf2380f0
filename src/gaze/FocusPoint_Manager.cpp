/*
 * Takes a snapshot of each found point's Activate while clearing it, and writes the snapshot back
 * on request. The point list and the record list are rebuilt together and paired by index, so
 * reordering one of them between the two calls would give points the wrong state.
 */
#include "gaze/FocusPoint_Manager.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

void FocusPoint_Manager::Disable_All_Object() {
    std::vector<FocusPoint*> found;
    if (Runtime* runtime = Runtime::Current()) found = runtime->FindObjectsOfType<FocusPoint>();
    // Without a current Runtime, found is empty and both lists become empty too, so a later revert
    // changes nothing.
    all_trigger.assign(found.begin(), found.end());
    initial_trigger_activate.assign(all_trigger.size(), FocusPointData{});
    bool_index = 0;
    for (FocusPoint* point : found) {
        FocusPointData& record = initial_trigger_activate[static_cast<size_t>(bool_index)];
        record.fp_name = point->sceneObject().name();
        // Must be read before the next line clears it, or the revert would leave every point off.
        record.fb_isactivate = point->Activate;
        point->Activate = false;
        ++bool_index;
    }
}

void FocusPoint_Manager::Revert_All_Object() {
    // The shorter list sets the limit: with 5 points and 3 records only the first 3 points are
    // given back.
    const size_t count = std::min(all_trigger.size(), initial_trigger_activate.size());
    for (size_t i = 0; i < count; ++i)
        if (FocusPoint* point = all_trigger[i].get()) point->Activate = initial_trigger_activate[i].fb_isactivate;
}

void FocusPoint_Manager::Reflect(TypeBuilder<FocusPoint_Manager>& type) {
    type.field("initial_trigger_activate", &FocusPoint_Manager::initial_trigger_activate)
        .method("Disable_All_Object", &FocusPoint_Manager::Disable_All_Object)
        .method("Revert_All_Object", &FocusPoint_Manager::Revert_All_Object);
}
