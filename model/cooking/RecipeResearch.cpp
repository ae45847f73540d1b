/*
 * Turns a named list of recipe ids into one text record and back, reading the fields in the order
 * in which they were written.
 */
#include "model/cooking/RecipeResearch.h"

#include "core/Conv.h"
#include "engine/Utf8.h"

RecipeResearch::RecipeResearch(std::string_view base64String) {
    Deserialize(base64String);
}

std::string RecipeResearch::Serialize() {
    return Conv::CreateSeriazableB64String("RecipeResearch", {Name, Conv::ListToString(RecipeIds)});
}

void RecipeResearch::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "RecipeResearch");
    // As the dialog that saves a research list takes a typed name.
    Name = Utf8::Cleaned(Conv::PartToRecord(parts), MaxNameLength, ";:&");
    // Reading into a list already in use replaces its ids; without this the new ones would be
    // appended.
    RecipeIds.clear();
    for (const std::string& id : Conv::PartToStringArrayFromList(parts)) {
        if (!id.empty()) RecipeIds.push_back(id);
    }
}
