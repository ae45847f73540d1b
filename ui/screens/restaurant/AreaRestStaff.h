#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "engine/Ref.h"
#include "ui/framework/CSliderElement.h"
#include "ui/framework/TabScreen.h"

class Area;
class Cook;
class Restaurant;
class Staff;
class Text;
class Waiter;
struct Lookup;

// The hub's staff tab: the cooks and waiters of the current area's restaurant with their salaries and
// training progress, each switched between work and training or fired for a fee; the hire dialog
// (AreaRestStaffHire.cpp); the salary cap and the opening hours (AreaRestStaffHours.cpp). Show asks for its
// rebuild (see TabScreen); the rows are redrawn every 0.05 s. The controls act on the area of the last
// rebuild. The model sets RefreshData through ScreenHooks::RefreshStaff.
class AreaRestStaff : public TabScreen<AreaRestStaff> {
public:
    // Set by the model when a cook or waiter in training reaches the salary cap and goes back to work;
    // the staff screen's next refresh rebuilds its view and clears it.
    static inline bool RefreshData = false;
    // Seconds gathered toward the next redraw of the rows.
    static inline CDouble TimeProgressed = 0;

    // The restaurant of the current area at the last rebuild, and that area.
    std::shared_ptr<::Restaurant> Restaurant;
    std::shared_ptr<::Area> ShownArea;
    // The list header "Name" of "StaffArea": "Name", or how long the restaurants stay closed.
    Ref<Text> CloseTimer;
    // The cook rows and the waiter rows, in the roster's order.
    std::vector<CSliderElement<Cook>> SliderElements;
    std::vector<CSliderElement<Waiter>> SliderWaiters;
    // The hire dialog lists pool cooks (true) or pool waiters (false); kept while the screen lives.
    bool ShowCooks = true;

    // The frame step: the base's step, the rebuild when asked for, and the refresh every 0.05 s.
    void StepScreen(double dt);
    void Build() { ShowStaff(); }
    // Rebuilds the whole tab.
    void ShowStaff();
    // The refresh: a rebuild the model asked for, the header, and every row's progress and salary.
    void UpdateData();

    // A row's "BtnTrain": a working cook goes training unless it is the last one working; a cook in
    // training always goes back to work. Waiters switch without a guard.
    void ToggleCook(const std::shared_ptr<Cook>& cook);
    void ToggleWaiter(const std::shared_ptr<Waiter>& waiter);
    // A row's "BtnFire": the confirmation with the fee of 30 minutes' salary (none in the first area).
    // The last cook (besides the player) cannot be fired.
    void FireCook(const std::shared_ptr<Cook>& cook);
    void FireWaiter(const std::shared_ptr<Waiter>& waiter);

    // --- hiring (AreaRestStaffHire.cpp) ---
    // Shows and rebuilds "DialogHireStaff" for the list ShowCooks names.
    void ShowHireDialog();
    // Moves `cook` or `waiter` from the hire pool into this tab's restaurant, within its staff places.
    void HireCook(const std::shared_ptr<Cook>& cook);
    void HireWaiter(const std::shared_ptr<Waiter>& waiter);

    // --- salary cap and opening hours (AreaRestStaffHours.cpp) ---
    // The salary-cap input's edit ended with `text`: the cap of this area and of its staff.
    void SetSalaryCap(const std::string& text);
    // "BtnAll": this area's cap for every owned area.
    void SalaryCapToAllAreas();
    // "BtnClose": closes this restaurant (its staff but the player go training) or opens it.
    void CloseOrOpen();
    // Shows "DialogCloseAll".
    void ShowCloseAllDialog();
    // The dialog's "BtnCloseAll" with the minutes typed (a timer when above 0) and its "BtnOpenAll".
    void CloseAll(const std::string& minutes);
    void OpenAll();

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

protected:
    void OnFrame(double dt) override { StepScreen(dt); }

private:
    // The cook and waiter rows (AreaRestStaff.cpp).
    void AddCookRow(const NodeRef& list, const std::shared_ptr<Cook>& cook);
    void AddWaiterRow(const NodeRef& list, const std::shared_ptr<Waiter>& waiter);
    // Binds the salary cap, Close / Open and the close-all button of the rebuild (AreaRestStaffHours.cpp).
    void BindHours(const NodeRef& staffArea);
    // Redraws the list header (AreaRestStaffHours.cpp).
    void ShowCloseTimer();
    // Moves `member` from `pool` (the hire pool's cooks or waiters) into this tab's restaurant by the
    // pool's `hire`, within the staff places; then leaves the dialog, rebuilds the tab and asks the main
    // screen to rebuild.
    template <class T>
    void Hire(const std::shared_ptr<T>& member, std::vector<std::shared_ptr<T>>& pool,
              bool (::Staff::*hire)(std::shared_ptr<T>, ::Staff&));
    // The confirmation of firing `member` from the restaurant's `list` (Staff::Cooks or Staff::Waiters)
    // for its fee of 30 minutes' salary, none in the first area; "OK" pays a fee above 0 only when the
    // money covers it, sends the member to the front of the hire pool's `list`, rebuilds the game state
    // and the tab.
    template <class T>
    void ConfirmFire(const std::shared_ptr<T>& member, std::vector<std::shared_ptr<T>> Staff::*list);
    // Whether this tab's restaurant already holds as many members as it has places.
    bool IsFull() const;

    // One of the rows of the last rebuild is the player's own cook.
    bool playerWorksHere_ = false;
    // What the salary-cap input showed when the tab was built: an edit that ends on it changes nothing.
    std::string shownCap_;
};
