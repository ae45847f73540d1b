/*
 * Saves and restores a theme with its counter; Deserialize reads the parts in the order Serialize
 * writes them, and the theme's name serves as the text form.
 */
#include "model/cooking/ThemeCount.h"

#include "core/Conv.h"

ThemeCount::ThemeCount(std::string_view base64String) {
    Deserialize(base64String);
}

std::string ThemeCount::Serialize() {
    return Conv::CreateSeriazableB64String("ThemeCount", {Type, Count});
}

void ThemeCount::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "ThemeCount");
    Type = Conv::PartToEnum<Themes>(parts);
    Count = Conv::PartToInt(parts);
}

std::string ThemeCount::ToString() const {
    return ::ToString(Type);
}
