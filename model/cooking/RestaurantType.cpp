/*
 * Turns a restaurant type into its name through a switch without a default, so a number outside
 * the enumeration drops to the numeric text.
 */
#include "model/cooking/RestaurantType.h"

std::string ToString(RestaurantType value) {
    switch (value) {
        case RestaurantType::Normal:
            return "Normal";
        case RestaurantType::FastFood:
            return "FastFood";
        case RestaurantType::Healthy:
            return "Healthy";
        case RestaurantType::Cafe:
            return "Cafe";
        case RestaurantType::Spicy:
            return "Spicy";
    }
    return std::to_string(static_cast<int>(value));
}
