/*
 * Names the online requests as text. The number after the switch is reached only by a value
 * outside the enumeration, such as 7, which gives "7".
 */
#include "core/ServerActions.h"

std::string ToString(ServerActions value) {
    switch (value) {
        case ServerActions::None:
            return "None";
        case ServerActions::SaveOnline:
            return "SaveOnline";
        case ServerActions::LoadOnline:
            return "LoadOnline";
        case ServerActions::AutoSaveOnline:
            return "AutoSaveOnline";
        case ServerActions::InitialLoadOnline:
            return "InitialLoadOnline";
    }
    return std::to_string(static_cast<int>(value));
}
