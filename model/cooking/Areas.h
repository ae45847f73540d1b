#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Serializer.h"
#include "model/cooking/Area.h"

class GameState;

// All areas of the map in map order, with the cursor the map and restaurant screens move.
class Areas : public Serializer {
public:
    Areas();
    // The areas of the record merged into the area template.
    explicit Areas(const std::string& base64String);

    // Record: the areas' records joined by "&".
    std::string Serialize() override;
    // Reads the areas, then merges the template into them (FillData without an old state).
    void Deserialize(const std::string& base64String) override;

    // The area template of "Text/Velmora - Areas", one area per line after the two headings, with the
    // rival cooks of "Text/Velmora - Cooks" as owners. Read anew on every call.
    static std::vector<std::shared_ptr<Area>> Initial();
    // Merges the template into AllAreas: areas read from a record take back what the template owns;
    // missing areas are appended. With `oldState` (retirement) every appended area keeps the old
    // run's buildings, salary cap, menu (with fresh research), uniform and restaurant type.
    void FillData(const GameState* oldState = nullptr);

    // The first area the player does not own (the next opponent); a new blank area when all are owned.
    std::shared_ptr<Area> LastVisibleArea() const;
    // The last area the player owns; a new blank area when none is owned.
    std::shared_ptr<Area> LastOwnedArea() const;

    std::vector<std::shared_ptr<Area>> AllAreas;
    int32_t Index = 0;                  // position of CurrentArea in AllAreas; not saved
    std::shared_ptr<Area> CurrentArea;  // not saved

private:
    void Merge(const Areas* oldAreas);
};
