#pragma once

#include "engine/Math.h"

// What a pointer handler learns about the pointer.
struct PointerEvent {
    Vec2 screen;     // screen pixels, origin at the top left, y down (as the window reports it)
    Vec2 canvas;     // canvas units of the root canvas, origin at the lower left, y up
    int button = 0;  // 0 left, 1 right, 2 middle
};

// The pointer events a component asks for (a bit set, see Component::HandlePointer).
namespace PointerEvents {
inline constexpr unsigned Enter = 1;
inline constexpr unsigned Exit = 2;
inline constexpr unsigned Down = 4;
inline constexpr unsigned Up = 8;
inline constexpr unsigned Click = 16;
inline constexpr unsigned Drag = 32;
inline constexpr unsigned Scroll = 64;
}  // namespace PointerEvents
