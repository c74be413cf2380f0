#pragma once
#include <mutex>

#include "platform/device/LayoutParams.h"

/// The application's window. Safe to use from any thread.
class Window {
public:
    /// A copy: changing it changes nothing until it is passed to setAttributes.
    LayoutParams attributes() const;
    /// Takes the attributes over. The viewer shows the picture at the new screen
    /// brightness (clamped to 0 … 1); a negative one, the user's own setting, shows it at
    /// full brightness.
    void setAttributes(const LayoutParams& attributes);

private:
    mutable std::mutex mutex_;
    LayoutParams attributes_;
};
