/*
 * Marks an asset destroyed before the store, its owner, deletes it.
 */
#include "platform/core/Asset.h"

#include "platform/core/AssetStore.h"

void Asset::DestroyNow() {
    MarkDestroyed();
    AssetStore::Global().Release(this);
}
