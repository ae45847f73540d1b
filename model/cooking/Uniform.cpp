/*
 * Gives each uniform its name; the switch has no default, so a compiler can warn when a newly
 * added value has no case.
 */
#include "model/cooking/Uniform.h"

std::string ToString(Uniform value) {
    switch (value) {
        case Uniform::None:
            return "None";
        case Uniform::Casual:
            return "Casual";
        case Uniform::Basic:
            return "Basic";
        case Uniform::Short:
            return "Short";
        case Uniform::Cosplay:
            return "Cosplay";
        case Uniform::Suit:
            return "Suit";
    }
    return std::to_string(static_cast<int>(value));
}
