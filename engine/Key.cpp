/*
 * Turns a key into the name of its enumerator.
 */
#include "engine/Key.h"

std::string ToString(Key key) {
    switch (key) {
        case Key::Escape:
            return "Escape";
        case Key::Left:
            return "Left";
        case Key::Right:
            return "Right";
        case Key::Up:
            return "Up";
        case Key::Down:
            return "Down";
        case Key::Enter:
            return "Enter";
        case Key::Backspace:
            return "Backspace";
        case Key::Tab:
            return "Tab";
    }
    // Reached only by a value outside the enumeration, such as one cast from an int: 8 gives "8".
    return std::to_string(static_cast<int>(key));
}
