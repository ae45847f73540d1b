// The player's cook follows the trainings: the middle step copies them into its two stat layers.

#include <memory>

#include "core/GameState.h"
#include "model/progression/Cook.h"
#include "model/progression/Training.h"

// Copies the trainings into the player's cook: BaseLevel becomes the Base stat and the result of
// Level the plain one. Both are overwritten, not added to, so repeated calls do not pile up. In a
// catch-up the middle step calls this before the short step trains, so it copies the levels from
// before that training.
void GameState::UpdatePlayerValues() {
    if (!Player) return;
    Cook& player = *Player;
    for (const std::shared_ptr<Training>& training : PlayerTrainings) {
        const CDouble level = training->Level(*this);
        // There is no default case: a type not listed here would leave the cook's stats as they
        // were.
        switch (training->Type) {
            case Trainings::Speed:
                player.BaseSpeed = training->BaseLevel;
                player.Speed = level;
                break;
            case Trainings::Precision:
                player.BasePrecision = training->BaseLevel;
                player.Precision = level;
                break;
            case Trainings::Sense:
                player.BaseSense = training->BaseLevel;
                player.Sense = level;
                break;
            case Trainings::Instinct:
                player.BaseInstinct = training->BaseLevel;
                player.Instinct = level;
                break;
            case Trainings::Taste:
                player.BaseTaste = training->BaseLevel;
                player.Taste = level;
                break;
            case Trainings::Intelligence:
                player.BaseIntelligence = training->BaseLevel;
                player.Intelligence = level;
                break;
            case Trainings::Idea:
                player.BaseIdea = training->BaseLevel;
                player.Idea = level;
                break;
        }
    }
}
