#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Serializer.h"
#include "engine/Sprite.h"
#include "model/cooking/Research.h"
#include "model/cooking/Themes.h"

class GameState;

// A dish theme as a research subject; its level raises the popularity of dishes of that theme. Also
// serves as a plain named entry in the theme choices of the recipe editor.
class Theme : public Serializer {
public:
    // Type None, a new research, empty name and description; the creator sets Type.
    Theme();
    // The defaults, then the record; name and description follow from the type read.
    explicit Theme(std::string_view base64String);

    // Record: Type; the nested research record.
    std::string Serialize() override;
    void Deserialize(std::string_view base64String) override;
    // The name.
    std::string ToString() const;

    // The 13 themes Drink to Vegan in enumeration order, each with a new research, named and
    // described; a theme's position in this list is its Type - 1.
    static std::vector<std::shared_ptr<Theme>> Initial();
    // Sets Name to the enumeration name of Type and Description to the player's guide of the type.
    // A type outside the enumeration is named by its number and keeps its description.
    void Init();
    // The theme's picture, chosen by type alone; loaded on every call.
    SpritePtr SpriteImage() const;
    // The research tick of this theme of GameState::Themes: initialises the research on first use, runs
    // it while active, and once its target is reached stops it and starts the next idle theme after it
    // in the list (after the last, the first theme when its target is not reached). `builder`, when
    // given, collects the catch-up report.
    void UpdateProgress(const CDouble& ms, GameState& state, std::string* builder);
    // Puts the research's level curve in place for the screens at `speed` (Research::SpeedOf the state),
    // with the base values of the tick (Research::SetLevelFigures); GameState::Init runs it for every
    // theme.
    void SetResearchFigures(GameState& state, const CDouble& speed);

    Themes Type = Themes::None;
    std::shared_ptr<::Research> Research;
    std::string Name;
    std::string Description;
};
