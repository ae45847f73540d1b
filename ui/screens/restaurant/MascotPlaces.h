#pragma once

#include <memory>

class Area;
class Fairy;
class GameState;

// Where fairies serve as restaurant mascots. The saved side is Fairy::MascotInArea (the area's number),
// the running side Restaurant::FairyMascot; the fairy page and the restaurant statistics tab change both
// through these, so that the two stay in step and every restaurant whose mascot changes is repriced. The
// fairy and the area are taken by value: a caller may hand over a restaurant's own mascot, which these
// clear.
namespace MascotPlaces {

// Makes `fairy` the mascot of `area`'s restaurant. The fairy that served there before serves nowhere, and
// an owned restaurant served by `fairy` or another fairy of its kind loses that mascot: a fairy serves one
// restaurant at a time. Every restaurant that gained or lost a mascot is repriced at once.
void Place(GameState& state, std::shared_ptr<Area> area, std::shared_ptr<Fairy> fairy);

// Takes `fairy` away as a mascot: every restaurant that holds it loses it and its area number becomes 0.
// Those restaurants are repriced, and so is the area the number named when it names one; a fairy that no
// restaurant holds (a number the restaurants disagree with) only loses its number.
void Remove(GameState& state, std::shared_ptr<Fairy> fairy);

// The area whose restaurant has `fairy` as its mascot (the last one on the map, were there several); none
// when no restaurant has it.
std::shared_ptr<Area> HoldingArea(const GameState& state, const std::shared_ptr<Fairy>& fairy);

// The area at the fairy's number (counted from 1 along the map); none for 0 or a number past the map.
std::shared_ptr<Area> NamedArea(const GameState& state, const Fairy& fairy);

}  // namespace MascotPlaces
