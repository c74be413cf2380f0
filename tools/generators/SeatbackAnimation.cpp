/*
 * Draws a flight-map frame from its index alone, so frames can be made in any order. Each pixel
 * starts as sea or land and is then overpainted by the route, the aircraft and the progress bar,
 * the later layer winning. The route line and the aircraft share RouteAt, which keeps the aircraft
 * on its line.
 */
#include "SeatbackAnimation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

struct Rgb {
    float r, g, b;
};

/// The route from left to right as a point for progress 0..1.
void RouteAt(float progress, float& x, float& y) {
    // Image y grows downwards, so subtracting the sine lifts the middle: progress 0 gives (30,
    // 95), 0.5 gives (160, 50) and 1 gives (290, 95).
    x = 30 + progress * (SeatbackAnimation::kWidth - 60);
    y = 95 - 45 * std::sin(progress * kPi);
}

Rgb MapColour(float x, float y, float time) {
    const float coast = 150 + 30 * std::sin(y * 0.05f) + 12 * std::sin(y * 0.17f + 1.0f);
    if (x > coast) return {0.32f, 0.52f, 0.34f};  // land
    const float wave = 0.03f * std::sin(x * 0.1f + y * 0.07f + time * 2.0f);
    return {0.06f + wave, 0.2f + wave, 0.45f + wave};
}

}  // namespace

std::vector<uint8_t> SeatbackAnimation::Frame(int index) {
    // Dividing by kFrames - 1 lets the last frame arrive: index 99 gives 1.
    const float progress = static_cast<float>(index) / (kFrames - 1);
    const float time = static_cast<float>(index) / kFps;
    float planeX = 0, planeY = 0;
    RouteAt(progress, planeX, planeY);
    float aheadX = 0, aheadY = 0;
    RouteAt(std::min(1.0f, progress + 0.01f), aheadX, aheadY);
    // At progress 1 both points coincide, and the small x term makes the angle 0.
    const float heading = std::atan2(aheadY - planeY, aheadX - planeX + 1e-6f);

    std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            Rgb colour = MapColour(fx, fy, time);
            // The route: flown part solid, the rest dotted.
            const float along = (fx - 30) / (kWidth - 60);
            if (along >= 0 && along <= 1) {
                float rx = 0, ry = 0;
                RouteAt(along, rx, ry);
                const bool flown = along <= progress;
                if (std::abs(fy - ry) < 1.2f && (flown || static_cast<int>(fx) % 8 < 4))
                    colour = flown ? Rgb{1.0f, 0.85f, 0.3f} : Rgb{0.85f, 0.85f, 0.9f};
            }
            // The aircraft: a small arrow head pointing along the route.
            const float dx = fx - planeX, dy = fy - planeY;
            // Turns the offset into the aircraft's own axes, along and across its heading. The
            // half width below then shrinks from 6.3 at the tail (forward -7) to 0 at the nose
            // (forward 7).
            const float forward = dx * std::cos(heading) + dy * std::sin(heading);
            const float side = -dx * std::sin(heading) + dy * std::cos(heading);
            if (forward > -7 && forward < 7 && std::abs(side) < (7 - forward) * 0.45f) colour = {1, 1, 1};
            // The progress bar.
            if (y >= kHeight - 14 && y < kHeight - 8 && fx > 20 && fx < kWidth - 20) {
                // The bar is 280 pixels wide, so progress 0.5 fills it up to x = 160.
                const bool done = (fx - 20) / (kWidth - 40) <= progress;
                colour = done ? Rgb{0.95f, 0.75f, 0.25f} : Rgb{0.25f, 0.28f, 0.35f};
            }
            uint8_t* pixel = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
            pixel[0] = static_cast<uint8_t>(std::clamp(colour.r, 0.0f, 1.0f) * 255);
            pixel[1] = static_cast<uint8_t>(std::clamp(colour.g, 0.0f, 1.0f) * 255);
            pixel[2] = static_cast<uint8_t>(std::clamp(colour.b, 0.0f, 1.0f) * 255);
        }
    }
    return rgb;
}
