#include "platform/video/VideoTypes.h"

#include "platform/core/AssetStore.h"
#include "platform/core/TypeRegistry.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"

void RegisterVideoTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.AddEnum<VideoSource>("VideoSource", {{"VideoClip", 0}, {"Url", 1}});
    registry.AddEnum<VideoRenderMode>("VideoRenderMode", {{"CameraFarPlane", 0},
                                                          {"CameraNearPlane", 1},
                                                          {"RenderTexture", 2},
                                                          {"MaterialOverride", 3},
                                                          {"APIOnly", 4}});
    registry.Add<VideoClip>("VideoClip");
    registry.Add<VideoPlayer, Component>("VideoPlayer");
    AssetStore::Global().RegisterLoader(typeid(VideoClip), &VideoClip::Load);
    // Typed references find the loader by type. Untyped ones go by the file ending,
    // and the store compares only the last one (".json"), so this entry takes effect
    // once the store matches whole endings.
    AssetStore::Global().RegisterExtension(VideoClip::kExtension, typeid(VideoClip));
}
