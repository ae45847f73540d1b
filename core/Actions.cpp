/*
 * Maps each action to its name through a switch written by hand, so an enumerator added to the
 * header needs its own case here.
 */
#include "core/Actions.h"

std::string ToString(Actions value) {
    switch (value) {
        case Actions::None:
            return "None";
        case Actions::Reset:
            return "Reset";
        case Actions::AutoSaveOnline:
            return "AutoSaveOnline";
        case Actions::InitialLoadOnline:
            return "InitialLoadOnline";
        case Actions::SetAvatar:
            return "SetAvatar";
        case Actions::Retire:
            return "Retire";
        case Actions::PatchNotes:
            return "PatchNotes";
        case Actions::Init:
            return "Init";
    }
    // Reached when no case matched: 8 gives "8", and so would a new enumerator whose case was
    // forgotten.
    return std::to_string(static_cast<int>(value));
}
