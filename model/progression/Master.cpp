/*
 * Stores the master's bonuses as one base64 record tagged "Master" and reads them back. The record
 * has no field names, so Serialize and Deserialize must list the values in the same order.
 */
#include "model/progression/Master.h"

#include "core/Conv.h"

Master::Master(std::string_view base64String) {
    Deserialize(base64String);
}

std::string Master::Serialize() {
    return Conv::CreateSeriazableB64String(
        "Master", {Name, Speed, Precision, Sense, Instinct, Taste, Intelligence, Idea, Experience, Fame,
                   Research, AreaMulti});
}

void Master::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Master");
    Name = Conv::PartToString(parts);
    Speed = Conv::PartToCDouble(parts);
    Precision = Conv::PartToCDouble(parts);
    Sense = Conv::PartToCDouble(parts);
    Instinct = Conv::PartToCDouble(parts);
    Taste = Conv::PartToCDouble(parts);
    Intelligence = Conv::PartToCDouble(parts);
    Idea = Conv::PartToCDouble(parts);
    Experience = Conv::PartToCDouble(parts);
    Fame = Conv::PartToCDouble(parts);
    Research = Conv::PartToCDouble(parts);
    // The second argument is the lowest value accepted; as a divisor of times, this one must not
    // be 0.
    AreaMulti = Conv::PartToCDouble(parts, 1);
}
