#pragma once

#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/ChallengeType.h"
#include "engine/Node.h"
#include "ui/framework/TabScreen.h"

struct Lookup;

// The pupil screen: stat by stat, the bonuses the current run has from its master beside those the next
// pupil would get from a retirement now, the retirement after the player confirms it and, from the 30th
// area on, the two challenges (special retirements with a goal of their own). Show asks for its rebuild
// (see TabScreen); while the panel shows, it is rebuilt in full every 0.2 s, so the figures follow the
// run. The frame step leaves out the base's. Nothing of it is saved.
class AreaPupil : public TabScreen<AreaPupil, BaseStep::Skipped> {
public:
    // Seconds gathered toward the next rebuild.
    static inline CDouble TimeProgressed = 0;
    // The challenge the challenges dialog shows and starts.
    ChallengeType SelectedChallenge = ChallengeType::PupilPupilChallenge;

    // The frame step: the rebuild when asked for, then one more every 0.2 s.
    void StepScreen(double dt);
    void Build() { ShowArea(); }
    // Rebuilds the whole panel: its buttons, the running challenge and the ten bonus rows. Reads the run
    // and writes nothing of it.
    void ShowArea();
    // One bonus row below `container`: its name (with the tooltip `tooltip`), the current and the next
    // pupil's value.
    void CreateStatsElement(const NodeRef& container, const std::string& name, const std::string& current,
                            const std::string& next, const std::string& tooltip);
    // Asks before retiring into `challenge` (None: a normal retirement): first what is left to do, when
    // anything is, then the final question, whose "Yes" retires.
    void StartRetire(ChallengeType challenge);
    // Retires at once into `challenge` (None: a normal retirement, which leaves a running challenge
    // running) and closes the challenges dialog.
    void StartChallenge(ChallengeType challenge);
    // Starts the selected challenge through StartRetire, asking first whether to give up a running one.
    void StartChallenge();
    // Selects `challenge` and redraws the challenges dialog.
    void SetChallenge(ChallengeType challenge);
    // Opens or redraws "DialogChallenges" for the selected challenge.
    void ShowChallengesDialog();

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

protected:
    void OnFrame(double dt) override { StepScreen(dt); }
};
