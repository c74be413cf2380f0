#pragma once
#include <string>

#include "platform/ui/Graphic.h"

template <class T>
class TypeBuilder;

/// Where text sits in its rect.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

/// A string drawn in a rect.
class Text : public Graphic {
public:
    std::string text;
    /// The font by name (empty: the default font).
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool supportRichText = true;

    void SetText(const std::string& value) { text = value; }

    static void Reflect(TypeBuilder<Text>& type);
};
