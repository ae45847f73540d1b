/*
 * Turns a gender into its name, or into its number when no enumerator matches.
 */
#include "model/progression/Gender.h"

std::string ToString(Gender value) {
    switch (value) {
        case Gender::Male:
            return "Male";
        case Gender::Female:
            return "Female";
    }
    return std::to_string(static_cast<int>(value));
}
