/*
 * Compares the type registry with a table of the narration types: base, own fields in exact order,
 * callable methods and, for state machine behaviours, creation through the factory. The fixture's
 * constructor registers the types before the test body looks them up by name. Adding, renaming or
 * reordering a registered field means changing the table as well, since whole field lists are
 * compared.
 */
#include <string>
#include <vector>

#include "NarrationFixture.h"
#include "platform/animation/StateMachineBehaviourFactory.h"
#include "platform/core/TypeRegistry.h"

namespace {

// One row of expectations. Fields must match completely and in order, whereas methods are only
// checked for presence, so an extra method goes unnoticed.
struct Listing {
    const char* type;
    const char* base;  // "" for none
    std::vector<std::string> fields;
    std::vector<std::string> methods;
    bool behaviour;
};

// Inherited fields are left out: StatePlayVoice lists only "voiceInfoList", although its base
// StateMachineManager has "routineHost".
std::vector<std::string> FieldNames(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const FieldInfo& field : type.OwnFields()) names.push_back(field.name);
    return names;
}

class NarrationTypesTest : public NarrationTest {};

TEST_F(NarrationTypesTest, EveryTypeIsRegisteredWithItsFieldsInDeclarationOrder) {
    const std::string tool = "Morvel::ConcatenationAnimaStateTool::";
    // The spellings, such as "requireSourecsCount" and "IgronParameters", are compared letter by
    // letter, so correcting one on either side alone fails the test.
    const std::vector<Listing> listings{
        {"Morvel::ConcatenationAnimaStateTool::VoiceManager",
         "Component",
         {"This", "requireSourecsCount", "SourceList", "voiceType"},
         {"GetTypeCount", "VoiceManagerPlaying", "CheckSources"},
         false},
        {"Morvel::ConcatenationAnimaStateTool::VoiceManager::VoiceType", "", {"Path", "clipList"}, {}, false},
        {"Morvel::ConcatenationAnimaStateTool::VoiceManager::VoiceType::ClipInfo", "", {"clipName", "clip"}, {}, false},
        {"Morvel::ConcatenationAnimaStateTool::PlayVoiceAction", "Component", {}, {"PlaySound_Name"}, false},
        {"StateMachineManager", "StateMachineBehaviour", {"routineHost"}, {}, true},
        {"StateMachineManager::RoutineHost", "Component", {}, {}, false},
        {"StatePlayVoice", "StateMachineManager", {"voiceInfoList"}, {}, true},
        {"StatePlayVoice::VoiceInfo",
         "",
         {"selectType", "index", "loop", "fadeIn", "fadeOut", "randomPich", "PichRandomRange", "fadeSpeedIn",
          "fadeSpeedOut", "clip", "playTimelate"},
         {},
         false},
        {"Morvel::ConcatenationAnimaStateTool::SetParameters",
         "StateMachineManager",
         {"saveRuntimeAnimatorController", "targetAnimator", "targetAnimatorName", "parameterInfo"},
         {},
         true},
        {"Morvel::ConcatenationAnimaStateTool::SetParameters::ParmeterInfo",
         "",
         {"headerStr", "VariableType", "selectIndex", "AddMode", "SetOneShot", "disabled", "RandomLate",
          "RandomLateRange", "EnableWaitTime", "CancelInvokeWhenStateExit", "WaitTime", "parameterName", "floatValue",
          "intValue", "boolValue"},
         {},
         false},
        {"Morvel::ConcatenationAnimaStateTool::ResetAllParameters",
         "StateMachineBehaviour",
         {"targetAnimator", "saveRuntimeAnimatorController", "targetAnimatorName", "IgronParameters", "selectTarget"},
         {},
         true},
    };
    const StateMachineBehaviourFactory& factory = StateMachineBehaviourFactory::Global();
    for (const Listing& listing : listings) {
        SCOPED_TRACE(listing.type);
        const TypeInfo* type = TypeRegistry::Global().Find(listing.type);
        // Stops the whole test at the first type not found, because the lines below dereference
        // the pointer; later rows then go unchecked.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->base() ? type->base()->name() : "", listing.base);
        EXPECT_EQ(FieldNames(*type), listing.fields);
        for (const std::string& method : listing.methods) EXPECT_NE(type->FindMethod(method), nullptr) << method;
        // The factory must also know a behaviour by its dotted name, as controller files may write
        // it: "Morvel::ConcatenationAnimaStateTool::SetParameters" becomes
        // "Morvel.ConcatenationAnimaStateTool.SetParameters". Searching on from `at` is enough,
        // since the text before it has no "::" left.
        if (listing.behaviour) {
            std::string dotted = listing.type;
            for (size_t at = dotted.find("::"); at != std::string::npos; at = dotted.find("::", at))
                dotted.replace(at, 2, ".");
            // Compares pointers: both lookups must lead to the same TypeInfo, not just to an equal
            // one.
            EXPECT_EQ(factory.FindType(dotted), type);
            EXPECT_TRUE(factory.CanCreate(*type));
        }
    }
    // Only the fields a designer sets are scene data; run-time state stays out of the listing.
    EXPECT_EQ(TypeRegistry::Global().Find("StatePlayVoice")->FindField("onState"), nullptr);
    EXPECT_EQ(TypeRegistry::Global().Find(tool + "SetParameters")->FindField("onState"), nullptr);
}

}  // namespace
