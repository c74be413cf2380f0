#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LocalSprite;
template <class T>
class TypeBuilder;

/// Holds the interface language of a scene and re-skins its localised pictures. At
/// creation it takes the stored language (or, while the scene is edited, the one set in
/// scene data) and refreshes every localised element on an active object; a switch
/// refreshes those same elements and stores the choice under "LanguageID".
class LocalManager : public Component {
public:
    /// Also the index into every per-language sprite list.
    enum class LanguageType { Chinese = 0, English = 1 };
    static constexpr const char* kLanguageKey = "LanguageID";

    /// The localised elements found at creation.
    std::vector<Ref<LocalSprite>> LocalSprites;
    /// The starting language while the scene is edited; every switch updates it.
    LanguageType languageType = LanguageType::Chinese;
    /// The current language index that every element reads.
    int LanguageID = 0;

    void SwitchLanguage(LanguageType type);
    void SwitchToEN();
    void SwitchToCH();
    /// Redoes the work of creation (offered while editing the scene).
    void ReflashInEditor();

    static bool IsLanguage(int value);
    static void Reflect(TypeBuilder<LocalManager>& type);

protected:
    void Awake() override;

private:
    int StartingLanguage() const;
    void Refresh(LocalSprite& element);
};
