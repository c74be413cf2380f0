/*
 * Enters the names and numbers of the two tween enumerations in the global type registry. Each
 * list pairs a name with its enumerator, and Enumerators turns it into the string and int pairs
 * that AddEnum is given. The lists are kept by hand and nothing here compares them with the
 * enumerations, so a new enumerator needs a line here as well.
 */
#include "platform/tweening/TweeningTypes.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/tweening/Ease.h"
#include "platform/tweening/LoopType.h"

namespace {
// The calls name E explicitly, because it cannot be deduced from a nested braced list.
template <class E>
std::vector<std::pair<std::string, int>> Enumerators(std::initializer_list<std::pair<const char*, E>> values) {
    std::vector<std::pair<std::string, int>> enumerators;
    // A scoped enumeration does not convert to int by itself, hence the cast. {"OutQuad",
    // Ease::OutQuad} becomes ("OutQuad", 6), and the order of the list is kept.
    for (const auto& [name, value] : values) enumerators.emplace_back(name, static_cast<int>(value));
    return enumerators;
}
}  // namespace

void RegisterTweeningTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    // The numbers come from the enumeration, not from the position in this list, so reordering
    // these lines changes no number. Inserting an enumerator in the middle of Ease does: the later
    // ones move up, and data that gives an ease by number would then name another curve. Unset (0)
    // and OutQuad (6) stay separate entries although they evaluate alike.
    registry.AddEnum<Ease>("Ease", Enumerators<Ease>({
                                       {"Unset", Ease::Unset},
                                       {"Linear", Ease::Linear},
                                       {"InSine", Ease::InSine},
                                       {"OutSine", Ease::OutSine},
                                       {"InOutSine", Ease::InOutSine},
                                       {"InQuad", Ease::InQuad},
                                       {"OutQuad", Ease::OutQuad},
                                       {"InOutQuad", Ease::InOutQuad},
                                       {"InCubic", Ease::InCubic},
                                       {"OutCubic", Ease::OutCubic},
                                       {"InOutCubic", Ease::InOutCubic},
                                       {"InQuart", Ease::InQuart},
                                       {"OutQuart", Ease::OutQuart},
                                       {"InOutQuart", Ease::InOutQuart},
                                       {"InQuint", Ease::InQuint},
                                       {"OutQuint", Ease::OutQuint},
                                       {"InOutQuint", Ease::InOutQuint},
                                       {"InExpo", Ease::InExpo},
                                       {"OutExpo", Ease::OutExpo},
                                       {"InOutExpo", Ease::InOutExpo},
                                       {"InCirc", Ease::InCirc},
                                       {"OutCirc", Ease::OutCirc},
                                       {"InOutCirc", Ease::InOutCirc},
                                       {"InElastic", Ease::InElastic},
                                       {"OutElastic", Ease::OutElastic},
                                       {"InOutElastic", Ease::InOutElastic},
                                       {"InBack", Ease::InBack},
                                       {"OutBack", Ease::OutBack},
                                       {"InOutBack", Ease::InOutBack},
                                       {"InBounce", Ease::InBounce},
                                       {"OutBounce", Ease::OutBounce},
                                       {"InOutBounce", Ease::InOutBounce},
                                   }));
    // Restart is 0 and Yoyo is 1, so a zero-initialised loop type means Restart.
    registry.AddEnum<LoopType>("LoopType", Enumerators<LoopType>({
                                               {"Restart", LoopType::Restart},
                                               {"Yoyo", LoopType::Yoyo},
                                           }));
}
