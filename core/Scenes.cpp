/*
 * Gives a scene the name it is loaded by, so these texts must match the scenes' names.
 */
#include "core/Scenes.h"

std::string ToString(Scenes value) {
    switch (value) {
        case Scenes::Main:
            return "Main";
        case Scenes::Battle:
            return "Battle";
        case Scenes::Afk:
            return "Afk";
    }
    return std::to_string(static_cast<int>(value));
}
