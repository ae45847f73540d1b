/*
 * Keeps the two records of a mascot in step: the restaurant's FairyMascot pointer and the fairy's
 * MascotInArea number. Place and Remove clear old links, write both sides and only then recompute
 * prices for the areas they collected.
 */
#include "ui/screens/restaurant/MascotPlaces.h"

#include <vector>

#include "core/GameState.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Fairy.h"

namespace MascotPlaces {

namespace {

void Reprice(GameState& state, const std::vector<std::shared_ptr<Area>>& areas) {
    for (const std::shared_ptr<Area>& area : areas)
        area->Restaurant->SetPriceVariables(*area, state);
}

void AddOnce(std::vector<std::shared_ptr<Area>>& areas, const std::shared_ptr<Area>& area) {
    for (const std::shared_ptr<Area>& known : areas) {
        if (known == area) return;
    }
    areas.push_back(area);
}

}  // namespace

void Place(GameState& state, std::shared_ptr<Area> area, std::shared_ptr<Fairy> fairy) {
    if (!area || !fairy || !state.Areas) return;
    // Whoever served here is released first, including the fairy itself if it is placed again.
    for (const std::shared_ptr<Fairy>& other : state.Fairies) {
        if (other->MascotInArea == area->index) other->MascotInArea = 0;
    }
    std::vector<std::shared_ptr<Area>> changed = {area};
    for (const std::shared_ptr<Area>& owned : state.Areas->AllAreas) {
        const std::shared_ptr<Fairy>& mascot = owned->Restaurant->FairyMascot;
        // Matching is by Type, not by pointer. This loop must finish before the new mascot is set,
        // or it would clear that one too.
        if (!owned->IsPlayerProperty || !mascot || mascot->Type != fairy->Type) continue;
        owned->Restaurant->FairyMascot = nullptr;
        AddOnce(changed, owned);
    }
    fairy->MascotInArea = area->index;
    area->Restaurant->FairyMascot = fairy;
    Reprice(state, changed);
}

// The fairy is taken by value because clearing FairyMascot would otherwise empty the caller's
// pointer mid-loop.
void Remove(GameState& state, std::shared_ptr<Fairy> fairy) {
    if (!fairy || !state.Areas) return;
    std::vector<std::shared_ptr<Area>> changed;
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        if (area->Restaurant->FairyMascot != fairy) continue;
        area->Restaurant->FairyMascot = nullptr;
        changed.push_back(area);
    }
    // Must precede the reset below, since NamedArea reads MascotInArea.
    if (std::shared_ptr<Area> named = NamedArea(state, *fairy)) AddOnce(changed, named);
    fairy->MascotInArea = 0;
    Reprice(state, changed);
}

std::shared_ptr<Area> HoldingArea(const GameState& state, const std::shared_ptr<Fairy>& fairy) {
    std::shared_ptr<Area> holder;
    if (!fairy || !state.Areas) return holder;
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        // No early exit: the last match wins.
        if (area->Restaurant->FairyMascot == fairy) holder = area;
    }
    return holder;
}

std::shared_ptr<Area> NamedArea(const GameState& state, const Fairy& fairy) {
    if (!state.Areas) return nullptr;
    const std::vector<std::shared_ptr<Area>>& areas = state.Areas->AllAreas;
    const int32_t number = fairy.MascotInArea;
    // Numbers count from 1, so 3 means areas[2] and 0 means no area.
    if (number < 1 || static_cast<size_t>(number) > areas.size()) return nullptr;
    return areas[static_cast<size_t>(number - 1)];
}

}  // namespace MascotPlaces
