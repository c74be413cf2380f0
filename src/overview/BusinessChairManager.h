#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "overview/SceneFaults.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

/// Dresses a business-class seat once, before the first frame: switches on the locker
/// lights of the user's own seat, activates the letter child ("A", "D", "G" or "K") and
/// the row child ("n_" + row) of the label object, and writes row then letter ("12A")
/// on the seat's controller screen. It only activates, never deactivates.
///
/// A letter value outside the four activates no letter child and is written by its number ("12" + "5"),
/// as the enumeration's name would read. A missing label object, label child or text is
/// logged once and that step is skipped.
class BusinessChairManager : public Component {
public:
    enum class ChairEnglish : std::int32_t { A = 0, D = 1, G = 2, K = 3 };

    /// This is the user's seat: its locker lights go on.
    bool PlayerChair = false;
    /// Seat letter.
    ChairEnglish Number1 = ChairEnglish::A;
    /// Row number.
    int Number2 = 0;
    /// The label object; its direct children are the letters and "n_" + row numbers.
    Ref<SceneObject> ChairNumber;
    /// The locker light objects of this seat.
    std::vector<Ref<SceneObject>> LockerLight;
    /// The text on the seat's controller screen.
    Ref<Text> ControllerNumber;

    static void Reflect(TypeBuilder<BusinessChairManager>& type);

protected:
    void Start() override;

private:
    void LightLockers();
    void ActivateLabelChild(const std::string& name);
    /// The letter's name; a value outside the four letters reads as its number.
    std::string Letter() const;

    SceneFaults faults_;
};
