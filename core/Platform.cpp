/*
 * Spells out a platform's name; without a default case, compilers can warn of an enumerator left
 * out.
 */
#include "core/Platform.h"

std::string ToString(Platform value) {
    switch (value) {
        case Platform::Kongregate:
            return "Kongregate";
        case Platform::Steam:
            return "Steam";
        case Platform::Android:
            return "Android";
    }
    return std::to_string(static_cast<int>(value));
}
