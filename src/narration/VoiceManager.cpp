/*
 * Serves clips and idle audio sources from one library and maintains the pool behind them. Lookups
 * go through Library, which yields what This holds, and for clips through TypeAt, which checks the
 * voice type id; a failure at either step is logged and reaches the caller as null or 0. Update
 * publishes a library in This, so lookups made before any library has run it find nothing.
 * CheckSources brings the pool to size, called from Awake for a played scene short of sources and
 * from Update while editing.
 */
#include "narration/VoiceManager.h"

#include <algorithm>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace Morvel::ConcatenationAnimaStateTool {

namespace {
std::string OutOfRange(const char* what, int index, size_t count) {
    return std::string(what) + " " + std::to_string(index) + " is out of range (" + std::to_string(count) + ")";
}
}  // namespace

// The library in use

VoiceManager* VoiceManager::Library(const char* operation) {
    if (VoiceManager* library = This.get()) return library;
    Log::Warning(std::string("VoiceManager.") + operation + ": no voice library has run a frame yet");
    return nullptr;
}

const VoiceManager::VoiceType* VoiceManager::TypeAt(int id, const char* operation) const {
    // With 3 voice types, ids 0 to 2 pass; -1 and 3 are logged and give null. The pointer leads
    // into the vector, so it holds only until voiceType changes.
    if (id >= 0 && static_cast<size_t>(id) < voiceType.size()) return &voiceType[static_cast<size_t>(id)];
    Log::Error(Describe(this) + ": " + operation + ": " + OutOfRange("voice type", id, voiceType.size()));
    return nullptr;
}

AudioClip* VoiceManager::GetClipByName(int VoiceTypeid, const std::string& name) {
    VoiceManager* library = Library("GetClipByName");
    const VoiceType* type = library ? library->TypeAt(VoiceTypeid, "GetClipByName") : nullptr;
    if (!type) return nullptr;
    // The first match decides: if its clip reference is empty the result is null, even when a
    // later entry has the same name.
    for (const VoiceType::ClipInfo& info : type->clipList)
        if (info.clipName == name) return info.clip.get();
    return nullptr;
}

AudioClip* VoiceManager::GetClipByIndex(int VoiceTypeid, int id) {
    VoiceManager* library = Library("GetClipByIndex");
    const VoiceType* type = library ? library->TypeAt(VoiceTypeid, "GetClipByIndex") : nullptr;
    if (!type) return nullptr;
    if (id < 0 || static_cast<size_t>(id) >= type->clipList.size()) {
        Log::Error(Describe(library) + ": GetClipByIndex: " + OutOfRange("clip index", id, type->clipList.size()) +
                   " of voice type " + std::to_string(VoiceTypeid));
        return nullptr;
    }
    return type->clipList[static_cast<size_t>(id)].clip.get();
}

AudioSource* VoiceManager::GetUnUsingSources() {
    VoiceManager* library = Library("GetUnUsingSources");
    if (!library) return nullptr;
    // Nothing is reserved here: until the caller starts the returned source, another call can
    // return the same one.
    for (const Ref<AudioSource>& source : library->SourceList)
        if (AudioSource* live = source.get(); live && !live->isPlaying()) return live;
    return nullptr;
}

// Instance operations

int VoiceManager::GetTypeCount(int VoiceTypeid) {
    VoiceManager* library = Library("GetTypeCount");
    const VoiceType* type = library ? library->TypeAt(VoiceTypeid, "GetTypeCount") : nullptr;
    return type ? static_cast<int>(type->clipList.size()) : 0;
}

bool VoiceManager::VoiceManagerPlaying() {
    const AudioSource* own = GetComponent<AudioSource>();
    return own && own->isPlaying();
}

void VoiceManager::PlayVoice(int typeID, int clipID) {
    // The clip is looked up in the library in This, while the audio source below belongs to this
    // object; the two can differ when several libraries exist.
    AudioClip* clip = GetClipByIndex(typeID, clipID);
    if (!clip) return;
    AudioSource* own = GetComponent<AudioSource>();
    if (!own) {
        Log::Warning(Describe(this) + ": PlayVoice: the library's object has no audio source");
        return;
    }
    own->PlayOneShot(clip);
}

// The pool

void VoiceManager::CheckSources() {
    // The clamped value is written back to the field, so 12 becomes 10 and -3 becomes 0, and the
    // cast to an unsigned size below cannot wrap.
    requireSourecsCount = std::clamp(requireSourecsCount, 0, kMaxSources);
    const auto required = static_cast<size_t>(requireSourecsCount);
    while (SourceList.size() < required) AddSource();
    // Removal runs from the back so that the remaining slots keep their indices: going from 7 to 5
    // removes slots 6 and 5.
    for (size_t index = SourceList.size(); index > required; --index) RemoveSourceAt(index - 1);
}

void VoiceManager::AddSource() {
    auto created = std::make_unique<SceneObject>(kSourceObjectName);
    SceneObject& object = sceneObject().scene() ? sceneObject().scene()->Adopt(std::move(created))
                                                : SceneObject::Create(kSourceObjectName);
    AudioSource& source = object.AddComponent<AudioSource>();
    // The pool sits where the library is, so that positioned sound comes from there.
    object.transform().SetParent(&transform(), false);
    SourceList.emplace_back(&source);
}

void VoiceManager::RemoveSourceAt(size_t index) {
    // The entry is read before its slot is erased. A dead one has no object to destroy, yet its
    // slot still goes, so CheckSources reaches its count.
    if (AudioSource* source = SourceList[index].get()) Object::DestroyImmediate(&source->sceneObject());
    SourceList.erase(SourceList.begin() + static_cast<std::ptrdiff_t>(index));
}

// Hooks

void VoiceManager::Awake() {
    // A scene prepared in the editor arrives with its pool; one that was not gets it now.
    const auto required = static_cast<size_t>(std::clamp(requireSourecsCount, 0, kMaxSources));
    // Only a shortage triggers the build; a pool larger than required is left as it is in play.
    if (Application::isPlaying() && SourceList.size() < required) CheckSources();
}

void VoiceManager::Update() {
    if (!This) This = this;
    if (!Application::isPlaying()) CheckSources();
}

// Reflection

void VoiceManager::VoiceType::ClipInfo::Reflect(TypeBuilder<ClipInfo>& type) {
    type.field("clipName", &ClipInfo::clipName).field("clip", &ClipInfo::clip);
}

void VoiceManager::VoiceType::Reflect(TypeBuilder<VoiceType>& type) {
    type.field("Path", &VoiceType::Path).field("clipList", &VoiceType::clipList);
}

void VoiceManager::Reflect(TypeBuilder<VoiceManager>& type) {
    type.staticField("This", &VoiceManager::This)
        .field("requireSourecsCount", &VoiceManager::requireSourecsCount)
        .field("SourceList", &VoiceManager::SourceList)
        .field("voiceType", &VoiceManager::voiceType)
        .method("GetTypeCount", &VoiceManager::GetTypeCount)
        .method("VoiceManagerPlaying", &VoiceManager::VoiceManagerPlaying)
        .method("CheckSources", &VoiceManager::CheckSources);
}

}  // namespace Morvel::ConcatenationAnimaStateTool
