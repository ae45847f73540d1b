/*
 * Maps each alignment to its enumerator's spelling, and falls back to the number for a value that
 * matches none of them.
 */
#include "engine/TextAlignment.h"

std::string ToString(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
            return "UpperLeft";
        case TextAlignment::UpperCenter:
            return "UpperCenter";
        case TextAlignment::UpperRight:
            return "UpperRight";
        case TextAlignment::MiddleLeft:
            return "MiddleLeft";
        case TextAlignment::MiddleCenter:
            return "MiddleCenter";
        case TextAlignment::MiddleRight:
            return "MiddleRight";
        case TextAlignment::LowerLeft:
            return "LowerLeft";
        case TextAlignment::LowerCenter:
            return "LowerCenter";
        case TextAlignment::LowerRight:
            return "LowerRight";
    }
    // Reached only by a value cast from outside the enumerators: 12, for example, comes out as
    // "12".
    return std::to_string(static_cast<int>(alignment));
}
