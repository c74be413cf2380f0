/*
 * Makes both fields of a record known to reflection by name.
 */
#include "gaze/FocusPointData.h"

#include "platform/core/TypeBuilder.h"

void FocusPointData::Reflect(TypeBuilder<FocusPointData>& type) {
    type.field("fp_name", &FocusPointData::fp_name).field("fb_isactivate", &FocusPointData::fb_isactivate);
}
