/*
 * Fills the global type registry with the user-interface types, so that they can be found by name.
 * Registration runs in three passes: enumerations, then plain records, then components with their
 * base classes. The names given here are the ones the registry knows, so renaming a C++ type does
 * not rename its entry, and a new type needs a line in the matching pass.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/RectTransform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/BaseInput.h"
#include "platform/ui/BaseInputModule.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GazePointerInputModule.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PhysicsRaycaster.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteState.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"

namespace {
// Each enumeration is given as pairs of name and number written out by hand. The numbers have to
// equal those of the C++ enumerators, so a change to an enumerator must be repeated here.
void RegisterEnums(TypeRegistry& registry) {
    registry.AddEnum<RenderMode>("RenderMode",
                                 {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    // Enumerations nested in a class are registered with the class in front, which keeps general
    // names such as Type or Direction apart from those of other classes.
    registry.AddEnum<CanvasScaler::ScaleMode>("CanvasScaler::ScaleMode",
                                              {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    registry.AddEnum<CanvasScaler::ScreenMatchMode>("CanvasScaler::ScreenMatchMode",
                                                    {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    registry.AddEnum<Image::Type>("Image::Type", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    registry.AddEnum<Image::FillMethod>(
        "Image::FillMethod",
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    // The numbers run row by row, three to a row, so a value is row * 3 + column: LowerCenter is
    // row 2, column 1, which gives 2 * 3 + 1 = 7.
    registry.AddEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                                {"UpperCenter", 1},
                                                {"UpperRight", 2},
                                                {"MiddleLeft", 3},
                                                {"MiddleCenter", 4},
                                                {"MiddleRight", 5},
                                                {"LowerLeft", 6},
                                                {"LowerCenter", 7},
                                                {"LowerRight", 8}});
    registry.AddEnum<Selectable::Transition>("Selectable::Transition",
                                             {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}});
    registry.AddEnum<Slider::Direction>(
        "Slider::Direction", {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    // The numbers run from 0 to 16 without a gap, and the order follows them rather than grouping
    // related events: Drag is 5 while BeginDrag is 13 and EndDrag is 14.
    registry.AddEnum<EventTriggerType>("EventTriggerType", {{"PointerEnter", 0},
                                                            {"PointerExit", 1},
                                                            {"PointerDown", 2},
                                                            {"PointerUp", 3},
                                                            {"PointerClick", 4},
                                                            {"Drag", 5},
                                                            {"Drop", 6},
                                                            {"Scroll", 7},
                                                            {"UpdateSelected", 8},
                                                            {"Select", 9},
                                                            {"Deselect", 10},
                                                            {"Move", 11},
                                                            {"InitializePotentialDrag", 12},
                                                            {"BeginDrag", 13},
                                                            {"EndDrag", 14},
                                                            {"Submit", 15},
                                                            {"Cancel", 16}});
}

/// The rectangle of the core has no field list of its own; a raw image's uvRect needs one.
void RegisterRect(TypeRegistry& registry) {
    using Rect = RectTransform::Rect;
    // Add hands back the type's description, which is then filled in by hand instead of by a
    // function of the type itself.
    TypeInfo& info = registry.Add<Rect>("Rect");
    // A description that already has fields is left alone, so running the registration again, or
    // after someone else described the rectangle, does not list x, y, width and height twice.
    if (!info.OwnFields().empty()) return;
    TypeBuilder<Rect> builder(info);
    builder.field("x", &Rect::x).field("y", &Rect::y).field("width", &Rect::width).field("height", &Rect::height);
}

// Records are added without a base class, which sets them apart from the components below. They
// are values held inside other objects, such as the sprites of a selectable.
void RegisterRecords(TypeRegistry& registry) {
    RegisterRect(registry);
    registry.Add<SpriteState>("SpriteState");
    registry.Add<ColorBlock>("ColorBlock");
    registry.Add<EventTrigger::Entry>("EventTrigger::Entry");
}

// The second template argument names the base class, and it should match the C++ inheritance.
// Bases that are registered here come before the classes built on them, and a new component should
// keep to that order.
void RegisterComponents(TypeRegistry& registry) {
    registry.Add<Canvas, Component>("Canvas");
    registry.Add<CanvasScaler, Component>("CanvasScaler");
    registry.Add<CanvasGroup, Component>("CanvasGroup");
    // Base of the three drawn components that follow, so a Text is registered as a Graphic and
    // through it as a Component.
    registry.Add<Graphic, Component>("Graphic");
    registry.Add<Image, Graphic>("Image");
    registry.Add<RawImage, Graphic>("RawImage");
    registry.Add<Text, Graphic>("Text");
    // Button and Slider hang below this one rather than directly below Component.
    registry.Add<Selectable, Component>("Selectable");
    registry.Add<Button, Selectable>("Button");
    registry.Add<Slider, Selectable>("Slider");
    registry.Add<EventTrigger, Component>("EventTrigger");
    registry.Add<EventSystem, Component>("EventSystem");
    registry.Add<BaseInput, Component>("BaseInput");
    // Both input modules name this as their base, as the two raycasters below do with
    // BaseRaycaster.
    registry.Add<BaseInputModule, Component>("BaseInputModule");
    registry.Add<StandaloneInputModule, BaseInputModule>("StandaloneInputModule");
    registry.Add<GazePointerInputModule, BaseInputModule>("GazePointerInputModule");
    registry.Add<BaseRaycaster, Component>("BaseRaycaster");
    registry.Add<GraphicRaycaster, BaseRaycaster>("GraphicRaycaster");
    registry.Add<PhysicsRaycaster, BaseRaycaster>("PhysicsRaycaster");
}
}  // namespace

// Works on the one global registry, so a single call serves the whole process. It should run
// before anything looks these types up by name.
void RegisterUiTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    // Enumerations go first because fields of later types use them: the alignment of a Text, for
    // example, is a TextAnchor.
    RegisterEnums(registry);
    RegisterRecords(registry);
    RegisterComponents(registry);
}
