#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/MissingReference.h"
#include "platform/core/Object.h"

/// The only way one Object refers to another in fields and scene data. It is false when
/// empty or when its target was destroyed; using it then throws MissingReference.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) liveness_ = static_cast<const Object*>(target)->liveness();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.target_), liveness_(other.liveness_) {}

    explicit operator bool() const { return target_ && liveness_ && liveness_->alive; }

    /// The target, or nullptr when empty or destroyed.
    T* get() const { return *this ? target_ : nullptr; }
    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }

    /// The target viewed as U when it is one (dynamic), else an empty reference.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void reset() {
        target_ = nullptr;
        liveness_.reset();
    }

    /// Identity: two references are equal when they name the same live target; every
    /// empty or destroyed reference equals every other one.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return !*this; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T& checked() const {
        if (!*this) {
            throw MissingReference(target_ ? std::string("the ") + typeid(T).name() + " it refers to was destroyed"
                                           : std::string("a reference to ") + typeid(T).name() + " is empty");
        }
        return *target_;
    }

    template <class U>
    friend class Ref;
    T* target_ = nullptr;
    std::shared_ptr<Liveness> liveness_;
};
