#pragma once

#include "engine/base/Geometry.h"

namespace pl {

// A panel whose controls lie in the middle of the screen, where a toast would cover them (and
// take the tap meant for one): it keeps a place for the toasts of its screen while it shows.
class ToastPlace {
public:
    virtual ~ToastPlace() = default;
    // Where a toast's centre goes, in world points.
    virtual engine::Vec2 toastCentre() const = 0;
};

}  // namespace pl
