#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "model/cooking/Area.h"

class GameState;

// All areas of the map in map order, with the cursor the map and restaurant screens move.
class Areas : public Serializer {
public:
    Areas();
    // The areas of the record merged into the area template.
    explicit Areas(std::string_view base64String);

    // Record: the areas' records joined by "&".
    std::string Serialize() override;
    // Reads the areas, then merges the template into them (FillData without an old state).
    void Deserialize(std::string_view base64String) override;

    // The area template of "Text/Velmora - Areas", one area per line after the two headings, with the
    // rival cooks of "Text/Velmora - Cooks" as owners. Read anew on every call.
    static std::vector<std::shared_ptr<Area>> Initial();
    // Merges the template into AllAreas: areas read from a record take back what the template owns
    // (name, description, theme, fee, minimum fame, and the owner unless the player owns the area)
    // and keep their own buildings; missing areas are appended with the template's buildings. With
    // `oldState` (retirement) every appended area keeps the old run's buildings, salary cap, menu
    // (with fresh research), uniform and restaurant type instead.
    void FillData(const GameState* oldState = nullptr);

    // The first area the player does not own (the next opponent); a new blank area when all are owned.
    std::shared_ptr<Area> LastVisibleArea() const;
    // The last area the player owns; a new blank area when none is owned.
    std::shared_ptr<Area> LastOwnedArea() const;
    // Restaurant::Balance summed over the owned areas.
    CDouble TotalBalance() const;
    // Restaurant::BalanceMin summed over the owned areas: the profit per minute of all restaurants.
    CDouble TotalBalanceMin() const;
    // Takes the player's cook out of every roster that holds it (the first such cook of each) and
    // reprices those restaurants for the running game. Called when the player starts exploring.
    void RemovePlayerFromStaff();

    // --- the cursor of the map and restaurant screens; moves only inside the list ---
    bool HasNextArea() const;      // Index < number of areas - 1
    bool HasPreviousArea() const;  // Index > 0
    // HasNextArea, and the area after the cursor is owned.
    bool IsNextAreaOwned() const;
    // CurrentArea = `area`; Index = its position (the same object), unchanged when it is not listed.
    void SetArea(const std::shared_ptr<Area>& area);
    void NextArea();
    void PreviousArea();
    void FirstArea();
    // The last area of the unbroken owned run from the start of the map. With the first area not
    // owned there is none: CurrentArea stays, and Index becomes -1, so that NextArea then lands on
    // the first area.
    void LastArea();

    std::vector<std::shared_ptr<Area>> AllAreas;
    int32_t Index = 0;  // position of CurrentArea in AllAreas (-1 before the first); not saved
    std::shared_ptr<Area> CurrentArea;  // not saved

private:
    void Merge(const Areas* oldAreas);
};
