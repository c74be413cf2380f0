/*
 * Makes audio known to the global registries: both types by name, and the `.wav` extension mapped
 * to the clip type, whose loader is AudioClip::Load.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetStore.h"
#include "platform/core/TypeRegistry.h"

void RegisterAudioTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<AudioClip>("AudioClip");
    registry.Add<AudioSource, Component>("AudioSource");
    AssetStore::Global().RegisterLoader(typeid(AudioClip), &AudioClip::Load);
    AssetStore::Global().RegisterExtension(".wav", typeid(AudioClip));
}
