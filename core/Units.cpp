/*
 * Names the weight unit as text, falling back to the digits for an unlisted number.
 */
#include "core/Units.h"

std::string ToString(Units value) {
    switch (value) {
        case Units::Metric:
            return "Metric";
        case Units::Imperial:
            return "Imperial";
    }
    return std::to_string(static_cast<int>(value));
}
