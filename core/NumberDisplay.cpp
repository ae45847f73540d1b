#include "core/NumberDisplay.h"

std::string ToString(NumberDisplay value) {
    switch (value) {
        case NumberDisplay::Suffix:
            return "Suffix";
        case NumberDisplay::Scientfific:
            return "Scientfific";
        case NumberDisplay::Engineering:
            return "Engineering";
    }
    // A number read from a damaged record: show the number rather than nothing.
    return std::to_string(static_cast<int>(value));
}
