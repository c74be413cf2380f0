/*
 * Start does all the work in one pass: locker lights, letter child, row child, then the text on
 * the controller screen. The steps are independent, so a fault in one does not hold up the next.
 * Letter supplies both the child's name and the text, which keeps label and screen in agreement.
 */
#include "overview/BusinessChairManager.h"

#include <iterator>

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace {
// Indexed by the value of ChairEnglish, so the order must match the enumerators: 2 is G.
constexpr const char* kLetters[] = {"A", "D", "G", "K"};
constexpr const char* kRowPrefix = "n_";
}  // namespace

void BusinessChairManager::Start() {
    if (PlayerChair && !LockerLight.empty()) LightLockers();
    // Without this range test, a value such as 5 would search for a child named "5" and report a
    // fault.
    if (Number1 >= ChairEnglish::A && Number1 <= ChairEnglish::K) ActivateLabelChild(Letter());
    ActivateLabelChild(kRowPrefix + std::to_string(Number2));
    if (ControllerNumber)
        ControllerNumber->text = std::to_string(Number2) + Letter();
    else
        faults_.Report(*this, "no ControllerNumber; the seat number is not written");
}

void BusinessChairManager::LightLockers() {
    for (const Ref<SceneObject>& light : LockerLight) {
        // An empty entry is reported and passed over; the lights after it still go on.
        if (light)
            light->SetActive(true);
        else
            faults_.Report(*this, "an entry of LockerLight is empty");
    }
}

void BusinessChairManager::ActivateLabelChild(const std::string& name) {
    if (!ChairNumber) return faults_.Report(*this, "no ChairNumber; the seat label is not shown");
    for (int i = 0; i < ChairNumber->ChildCount(); ++i) {
        SceneObject* child = ChairNumber->Child(i);
        // Stops at the first match, so a second child of the same name stays as it was.
        if (child->name() == name) return child->SetActive(true);
    }
    faults_.Report(*this, "the seat label has no child named \"" + name + "\"");
}

std::string BusinessChairManager::Letter() const {
    const auto index = static_cast<std::int32_t>(Number1);
    if (index >= 0 && index < static_cast<std::int32_t>(std::size(kLetters))) return kLetters[index];
    return std::to_string(index);
}

void BusinessChairManager::Reflect(TypeBuilder<BusinessChairManager>& type) {
    type.field("PlayerChair", &BusinessChairManager::PlayerChair)
        .field("Number1", &BusinessChairManager::Number1)
        .field("Number2", &BusinessChairManager::Number2)
        .field("ChairNumber", &BusinessChairManager::ChairNumber)
        .field("LockerLight", &BusinessChairManager::LockerLight)
        .field("ControllerNumber", &BusinessChairManager::ControllerNumber);
}
