#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "ui/framework/TabScreen.h"
#include "ui/screens/cook/FairyUiElement.h"

class Fairy;
class InputField;
class MouseOver;
class Text;
struct Lookup;
enum class FairySkill : int;

// The magic screen, the main scene's Magic tab, with two pages below "MagicArea": the list of the ten
// fairies ("ListArea": unlock with a magic token, the magic bag, Feed All) and the page of one unlocked
// fairy ("FairyArea", AreaMagicFairy.cpp: feeding, renaming, mascot, evolution, skills, magic token).
// Show asks for the list's rebuild (see TabScreen); the live values are redrawn every 0.02 s.
class AreaMagic : public TabScreen<AreaMagic> {
public:
    // Seconds gathered toward the next 0.02 s refresh.
    static inline CDouble TimeProgressed = 0;

    // One record per unlocked fairy of the list page, rebuilt with the page.
    std::vector<FairyUiElement> FairyElements;
    // The fairy of the fairy page; none until one is visited. Its values keep being refreshed while the
    // list is shown.
    std::shared_ptr<::Fairy> SelectedFairy;
    // The fairy page's three bars, value texts and skill tooltips.
    FairyUiElement HungerSlider;
    FairyUiElement ExperienceSlider;
    FairyUiElement MeditationSlider;
    Ref<Text> Level;
    Ref<Text> Magic;
    Ref<Text> TextSkill1;
    Ref<Text> TextSkill2;
    Ref<Text> TextSkill3;
    Ref<MouseOver> MoSkill1;
    Ref<MouseOver> MoSkill2;
    Ref<MouseOver> MoSkill3;

    // The frame step: the base's step, the rebuild when asked for and the 0.02 s refresh.
    void StepScreen(double dt);
    void Build() { ShowArea(); }
    // Builds the list page: the average feedings, the bag and Feed All, one row per fairy (the unlocked
    // ones first).
    void ShowArea();
    // Opens the magic bag: fairy dust (and a medal and a lucky draw for well-fed fairies) by the feedings
    // and the magic gathered since the last bag, whose counters start again.
    void ReceiveFairyBag();
    // Feeds every hungry unlocked fairy once with the best dish of the theme it wants.
    void FeedAll();
    // A row's Visit or Unlock.
    void RowAction(const std::shared_ptr<::Fairy>& fairy);
    // The unlock confirmation's "Yes".
    void UnlockFairy(const std::shared_ptr<::Fairy>& fairy);
    // The list row's status text and the page's first skill line: "Gives Medals on feeding", ..., or
    // "NAME boost: 12.34%".
    static std::string SkillLine(const ::Fairy& fairy, FairySkill skill);

    // --- the fairy page (AreaMagicFairy.cpp) ---
    // Builds the page of `fairy` in `areaFairy` ("FairyArea") and makes it SelectedFairy. A rename left
    // open on another fairy is closed.
    void ShowFairy(NodeRef areaFairy, std::shared_ptr<::Fairy> fairy);
    // Redraws the page's bars, values and skills from SelectedFairy.
    void RefreshFairy();
    // The page's actions on `fairy`.
    void Rename(NodeRef areaFairy, const std::shared_ptr<::Fairy>& fairy);
    void Feed(NodeRef areaFairy, const std::shared_ptr<::Fairy>& fairy);
    void Mascot(NodeRef areaFairy, const std::shared_ptr<::Fairy>& fairy);
    void Evolve(NodeRef areaFairy, const std::shared_ptr<::Fairy>& fairy);
    void UseToken(NodeRef areaFairy, const std::shared_ptr<::Fairy>& fairy);
    // The area chooser "DialogSelectOrder" (shared with the recipe list's sort order): the owned areas.
    void ShowSetMascotDialog(NodeRef areaFairy, std::shared_ptr<::Fairy> fairy);
    // "DialogEvolve": the tier after the evolution and the skill it adds.
    void ShowDialogEvolve(NodeRef areaFairy, std::shared_ptr<::Fairy> fairy);
    // "DialogChangeSkill": another second skill for 100 cooking medals.
    void ShowDialogChangeSkill(NodeRef areaFairy, std::shared_ptr<::Fairy> fairy);
    // Evolves `fairy` by one tier and says so; when growth or medals no longer suffice, says why and
    // changes nothing. True when the tier rose.
    bool EvolveOrRefuse(const std::shared_ptr<::Fairy>& fairy);
    // Why `fairy` cannot evolve now ("" when it can).
    static std::string EvolveRefusal(::Fairy& fairy);

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

protected:
    void OnFrame(double dt) override { StepScreen(dt); }

private:
    // The dialogs of the skill choice: one "RecipeLine" row per skill of `skills` below `dialog`'s
    // "AreaElements", each handing its skill to `choose`; tooltips at (x, y).
    void ListSkills(NodeRef dialog, const ::Fairy& fairy, const std::vector<FairySkill>& skills,
                    const std::function<void(FairySkill)>& choose, float x, float y);
    // Shows the fairy page of `fairy`: the list hidden, the page shown and built.
    void OpenFairy(const std::shared_ptr<::Fairy>& fairy);
};
