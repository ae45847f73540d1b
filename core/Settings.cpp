/*
 * Writes the options into one record and reads them back field by field, then repairs two of them.
 * Fields carry no names in the record, so their position alone tells them apart, and Serialize and
 * Deserialize have to list them in the same order.
 */
#include "core/Settings.h"

#include "core/Conv.h"

Settings::Settings(std::string_view base64String) {
    Deserialize(base64String);
}

std::string Settings::Serialize() {
    return Conv::CreateSeriazableB64String(
        "Settings", {ShowTooltips, Numbers, UnitType, SubmitHighscore, AutoMove, ShowMoneyDialogs, AutoBattle,
                     ResearchElements, AutoFightChallenger, AutoHireStaff, LowPerformance, AdvTrainingOptions,
                     AutoProgressMax, AutoAction, MusicOn, Volume});
}

void Settings::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Settings");
    // Each call takes the next field from parts, so leaving one out shifts the values of all those
    // after it.
    ShowTooltips = Conv::PartToBool(parts);
    Numbers = Conv::PartToEnum<NumberDisplay>(parts);
    UnitType = Conv::PartToEnum<Units>(parts);
    SubmitHighscore = Conv::PartToBool(parts);
    AutoMove = Conv::PartToEnum<TrainingAutoMove>(parts);
    ShowMoneyDialogs = Conv::PartToBool(parts);
    AutoBattle = Conv::PartToBool(parts);
    ResearchElements = Conv::PartToInt(parts);
    AutoFightChallenger = Conv::PartToBool(parts);
    AutoHireStaff = Conv::PartToBool(parts);
    LowPerformance = Conv::PartToBool(parts);
    AdvTrainingOptions = Conv::PartToBool(parts);
    AutoProgressMax = Conv::PartToInt(parts);
    AutoAction = Conv::PartToEnum<AutoProgressAction>(parts);
    MusicOn = Conv::PartToBool(parts);
    Volume = Conv::PartToFloat(parts);

    // Tooltips were once switchable; every load turns them back on.
    ShowTooltips = true;
    // A record that lacks the field reads 0 and gets 5; a saved 10 stays 10.
    if (ResearchElements <= 4) ResearchElements = 5;
}
