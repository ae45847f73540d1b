#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/CDouble.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class Area;
class Button;
class Fairy;
class GameState;
class Recipe;
class Text;
class UiBase;

// Small helpers the restaurant screens share: texts and objects by name, the look of a choice button,
// money coloured by its sign, rows made from templates, and the current area of the running game.
namespace RestaurantScreenKit {

// The toast time every refusal of these screens uses, in seconds.
constexpr double ToastSeconds = 3.5;

// Sets the text of the first object named `name` below `root`; nothing when there is none.
void SetText(const NodeRef& root, const std::string& name, const std::string& text);
// Shows or hides the first object named `name` below `root`; nothing when there is none.
void SetActive(const NodeRef& root, const std::string& name, bool active);
// The first object named `name` below `root` that carries a button; empty when none does.
NodeRef ButtonNode(const NodeRef& root, const std::string& name);

// The selected look of a choice (UiHelper::SetButtonSelected). An unselected choice also gets the dark
// label of the light look, which SetButtonSelected leaves as it was: a label turned white by an earlier
// selection would be unreadable on it.
void MarkChoice(const Ref<Button>& button, bool selected);
// The button's label "Text" in the colour that reads on the selected (white) or the light look (dark).
void ColorLabel(const Ref<Button>& button, bool selected);

// The mascot picture `image` of a restaurant: `mascot`'s picture with the tooltip "Your NAME is a mascot in
// this restaurant. It increases the " + `raises` + " by BOOST% ...", at (x, y) from the image; hidden when
// the restaurant has no mascot.
void ShowMascot(UiBase& screen, const NodeRef& image, const std::shared_ptr<Fairy>& mascot,
                const std::string& raises, const std::string& boost, float x, float y);

// `value` as a dollar text, red below 0 and green otherwise.
void ShowMoney(const Ref<Text>& text, const CDouble& value);

// A row from the template "Prefabs/" + `templateName` below `parent`, scale 1 at local position 0; empty
// (and logged once by the resources) when the template is missing.
NodeRef AddRow(const std::string& templateName, const NodeRef& parent);

// The number of owned areas whose menu serves `recipe` (an entry of the same Recipe::Id). With `names`,
// their names are appended to it for rich text (escaped, so that they show as typed), each followed by
// ", ", three to a line.
int32_t MenusServing(const GameState& state, const Recipe& recipe, std::string* names = nullptr);

// The running game and its map cursor's area; either may be empty before a game is loaded.
std::shared_ptr<GameState> State();
std::shared_ptr<Area> CurrentArea();

}  // namespace RestaurantScreenKit
