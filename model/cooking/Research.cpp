#include "model/cooking/Research.h"

#include "core/Conv.h"

Research::Research(const std::string& base64String) {
    Deserialize(base64String);
}

std::string Research::Serialize() {
    return Conv::CreateSeriazableB64String("Research", {Level, IsActive, CurrentTime, NextAt});
}

void Research::Deserialize(const std::string& base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Research");
    Level = Conv::PartToCDouble(parts);
    IsActive = Conv::PartToBool(parts);
    CurrentTime = Conv::PartToCDouble(parts);
    NextAt = Conv::PartToCDouble(parts);
    // The level curve depends on the upgrades of the state it runs in, so it is computed again.
    IsInitialized = false;
}

std::string Research::ToString() const {
    return "Level: " + Level.ToString();
}

// The speed rule needs the fairies' research boost, which comes with the fairy rules; until then the
// research keeps the speed it has.
void Research::UpdateSpeedMulti(GameState& /*state*/) {}
