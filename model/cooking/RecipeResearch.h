#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/Serializer.h"

// A named list of recipe identities (Recipe::Id): the recipes under research, or a research list the
// player saved.
class RecipeResearch : public Serializer {
public:
    RecipeResearch() = default;
    // The defaults, then the record.
    explicit RecipeResearch(std::string_view base64String);

    // Record: Name; the ids joined by "&". Reading drops empty ids.
    std::string Serialize() override;
    void Deserialize(std::string_view base64String) override;
    // The name.
    std::string ToString() const { return Name; }

    std::string Name;
    // The most characters of a saved list's name, as the dialog that saves one takes it.
    static constexpr size_t MaxNameLength = 30;
    std::vector<std::string> RecipeIds;
};
