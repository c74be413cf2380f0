#pragma once
#include <functional>
#include <string>
#include <utility>

#include "platform/tweening/TweenState.h"

/// A tween of one value of type T, read and written through a getter and a setter.
///
/// `mix` blends start and end by the eased progress (unclamped). `pathEnd`, when given,
/// turns the requested end into the one the blend heads for once the start is known
/// (Euler angles take the shorter way round); the requested end itself is what the
/// tween writes last.
template <class T>
class ValueTween final : public TweenState {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using Mix = T (*)(const T& from, const T& to, float eased);
    using PathEnd = T (*)(const T& start, const T& end);

    ValueTween(const Object& target, std::string property, float duration, Getter getter, Setter setter, T end,
               Mix mix, PathEnd pathEnd = nullptr)
        : TweenState(target, std::move(property), duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(end),
          mix_(mix),
          pathEnd_(pathEnd) {}

protected:
    void CaptureStart() override {
        start_ = getter_();
        headingFor_ = pathEnd_ ? pathEnd_(start_, end_) : end_;
    }
    void WriteProgress(float eased) override { setter_(mix_(start_, headingFor_, eased)); }
    void WriteStart() override { setter_(start_); }
    void WriteEnd() override { setter_(end_); }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    T headingFor_{};
    Mix mix_;
    PathEnd pathEnd_;
};
