#pragma once

#include <string>
#include <vector>

#include "core/CDouble.h"
#include "engine/Node.h"
#include "ui/framework/TabScreen.h"

enum class Gender : int;
enum class Title : int;
struct Lookup;

// The statistics screen: the cook page (the player's stats, preparation, experience and fame, this
// game's points and the other game's), the statistics page and the title dialog. Show asks for its
// rebuild (see TabScreen); the page is rebuilt once a second. Nothing of it is saved; it raises
// Statistics::TotalStatsAllTime, changes the title and pays the other game's points reward.
class AreaStats : public TabScreen<AreaStats, BaseStep::Skipped> {
public:
    // The page shown: the cook page (true) or the statistics page.
    bool CookStats = true;
    // Seconds gathered toward the next rebuild.
    CDouble TimeProgressed = 0;

    // The frame step: the rebuild when asked for, and one every second.
    void StepScreen(double dt);
    void Build() { ShowStats(); }
    // Rebuilds the page shown.
    void ShowStats();
    // Appends an empty row to the row container `area` (its texts and background hidden).
    void CreateSpace(NodeRef area);
    // Appends a row `name` / `value` whose name explains itself in a tooltip, raised with
    // `upperMouseOver`.
    void CreateStatsElement(NodeRef area, const std::string& name, const std::string& value,
                            const std::string& description, bool upperMouseOver);
    // Opens "DialogTitle": one row for each title the player has; its Select makes it the current title.
    void ShowTitleDialog();
    // A title as the player reads it: its words, "of" in lower case, and for a female player Queen and
    // Goddess in place of King and God.
    static std::string TitleText(Title title, Gender sex);

    // --- the other game's points (AreaStatsPoints.cpp) ---
    // Asks the other game's points server for the player's points there, by the identity of the current
    // platform, and pays the reward for them.
    Routine CheckPoints();
    // Pays the reward for `points` of the other game: the first time a magic token and 20 cooking medals,
    // then log base 1.1 of the millions of points in medals, less every medal paid for them before.
    // The points are kept as the new score in every case.
    void SetOmbraPoints(CDouble points);

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

protected:
    void OnFrame(double dt) override { StepScreen(dt); }

private:
    void ShowCookPage(NodeRef rows);
    void ShowStatisticsPage(NodeRef rows);
};
