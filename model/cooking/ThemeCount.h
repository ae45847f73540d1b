#pragma once

#include <cstdint>
#include <string>

#include "core/Serializer.h"
#include "model/cooking/Themes.h"

// How many dishes of one theme were generated so far; numbers the names of generated dishes.
class ThemeCount : public Serializer {
public:
    ThemeCount() = default;
    // The defaults, then the record.
    explicit ThemeCount(std::string_view base64String);

    // Record: Type; Count.
    std::string Serialize() override;
    void Deserialize(std::string_view base64String) override;
    // The enumeration name of the type.
    std::string ToString() const;

    Themes Type = Themes::None;
    int32_t Count = 0;  // generations of that theme, thrown-away dishes included
};
