#pragma once
#include <string>

#include "platform/core/Component.h"

template <class T>
class TypeBuilder;

namespace Morvel::ConcatenationAnimaStateTool {

/// Plays a clip of the voice library by name on a free source of its pool, once, as a
/// one-shot (over whatever the source plays, without replacing its clip). Nothing plays
/// when every source is busy or no clip of the type carries the name.
class PlayVoiceAction : public Component {
public:
    static void PlaySound_Static(int typeID, const std::string& SoundManagerClipName);
    void PlaySound_Public(int typeID, const std::string& SoundManagerClipName);
    /// Looks in voice type 0 only.
    void PlaySound_Name(const std::string& SoundManagerClipName);

    static void Reflect(TypeBuilder<PlayVoiceAction>& type);
};

}  // namespace Morvel::ConcatenationAnimaStateTool
