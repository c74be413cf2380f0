/*
 * Chooses the interface language and pushes it to the localised elements. Waking runs
 * ReflashInEditor, which picks the language, collects the elements and refreshes them;
 * SwitchLanguage later reuses that list and stores the choice. The elements read LanguageID back
 * from their manager, so it has to be set before any of them is refreshed.
 */
#include "sceneflow/LocalManager.h"

#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"
#include "platform/settings/Settings.h"
#include "sceneflow/LocalSprite.h"

bool LocalManager::IsLanguage(int value) {
    return value == static_cast<int>(LanguageType::Chinese) || value == static_cast<int>(LanguageType::English);
}

void LocalManager::Awake() { ReflashInEditor(); }

// Can run repeatedly: the list is cleared first, so no element is entered twice. Without a runtime
// the language is still set, but the list stays empty.
void LocalManager::ReflashInEditor() {
    LanguageID = StartingLanguage();
    LocalSprites.clear();
    if (Runtime* runtime = Runtime::Current())
        for (LocalSprite* element : runtime->FindObjectsOfType<LocalSprite>()) LocalSprites.emplace_back(element);
    // A reference can be empty by the time it is visited, hence the check on each.
    for (const Ref<LocalSprite>& element : LocalSprites)
        if (element) Refresh(*element);
}

int LocalManager::StartingLanguage() const {
    // Inside the editing tools (editing or previewing) the designer's choice wins.
    if (Application::isEditor() || !Application::isPlaying()) return static_cast<int>(languageType);
    // A missing key gives 0, which is Chinese. A stored 1 gives English, while a stored 7 is
    // logged and gives 0; the stored value itself is not corrected here.
    const int stored = Settings::Current().GetInt(kLanguageKey, 0);
    if (IsLanguage(stored)) return stored;
    Log::Warning(Describe(this) + ": the stored language " + std::to_string(stored) + " is unknown; Chinese is shown");
    return static_cast<int>(LanguageType::Chinese);
}

// The manager is filled in first because the element reads its language through it. An element
// already bound to another manager keeps that one and shows its language.
void LocalManager::Refresh(LocalSprite& element) {
    if (!element.manager) element.manager = this;
    element.RefleshSprite();
}

void LocalManager::SwitchLanguage(LanguageType type) {
    // An enum value arriving from outside can hold any number, and this one becomes a list index,
    // so it is rejected before any state changes.
    if (!IsLanguage(static_cast<int>(type))) {
        Log::Error(Describe(this) + ": there is no language " + std::to_string(static_cast<int>(type)));
        return;
    }
    languageType = type;
    LanguageID = static_cast<int>(type);
    // The elements found at creation only: one enabled later is not reached.
    for (const Ref<LocalSprite>& element : LocalSprites)
        if (element) Refresh(*element);
    Settings::Current().SetInt(kLanguageKey, LanguageID);
    Settings::Current().Save();
}

void LocalManager::SwitchToEN() { SwitchLanguage(LanguageType::English); }

void LocalManager::SwitchToCH() { SwitchLanguage(LanguageType::Chinese); }

void LocalManager::Reflect(TypeBuilder<LocalManager>& type) {
    type.field("LocalSprites", &LocalManager::LocalSprites)
        .field("languageType", &LocalManager::languageType)
        .field("LanguageID", &LocalManager::LanguageID)
        .method("SwitchLanguage", &LocalManager::SwitchLanguage)
        .method("SwitchToEN", &LocalManager::SwitchToEN)
        .method("SwitchToCH", &LocalManager::SwitchToCH)
        .method("ReflashInEditor", &LocalManager::ReflashInEditor);
}
