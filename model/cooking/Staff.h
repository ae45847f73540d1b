#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Serializer.h"
#include "model/cooking/Waiter.h"

class Cook;
class TextRow;

// A roster of cooks and waiters. Every restaurant has one; the game state holds one more as the hire
// pool, whose in-training lists gather everybody in training across the owned restaurants. The
// in-training lists are never saved: the game-state rebuild refills them from the IsTraining flags.
class Staff : public Serializer {
public:
    Staff() = default;
    // Empty lists, then the record.
    explicit Staff(std::string_view base64String);

    // Record: the cooks' records joined by "&"; the waiters' records joined by "&".
    std::string Serialize() override;
    // Replaces Cooks and Waiters by the members read; the in-training lists stay as they are.
    void Deserialize(std::string_view base64String) override;

    // Appends the cook unless a cook of the same name is already in Cooks; true when appended.
    bool AddCook(const std::shared_ptr<Cook>& cook);
    // Appends the waiter unless a waiter of the same name is already in Waiters; true when appended.
    bool AddWaiter(const std::shared_ptr<Waiter>& waiter);
    // Hire pool: moves `cook` (one of Cooks) into `roster`. A cook that the roster refuses because it
    // already has one of that name stays in the pool. True when hired.
    bool HireCook(std::shared_ptr<Cook> cook, Staff& roster);
    // Hire pool: the waiter twin of HireCook.
    bool HireWaiter(std::shared_ptr<Waiter> waiter, Staff& roster);
    // Some cook of Cooks is the player.
    bool IsPlayerInStaff() const;
    // Cooks and waiters, the player's own cook not counted.
    int32_t StaffCount() const;
    // Hire pool: whether the first waiter may be hired, three waiters for each owned area (its
    // NameIndex is below 3 x ownedAreas + 1). Dismissed members return to the front and were
    // hireable when hired, so the hireable members always lead the list.
    bool IsWaiterAvailable(int32_t ownedAreas) const;
    // Hire pool: whether the first cook may be hired, one cook for each owned area (its NameIndex -
    // 101 is below ownedAreas).
    bool IsCookAvailable(int32_t ownedAreas) const;
    // The same for the areas the running game (App::State) owns.
    bool IsWaiterAvailable() const;
    bool IsCookAvailable() const;
    // Replaces Cooks and Waiters by the generated hire pool: 100 waiters and 33 cooks, weakest first,
    // the same every time.
    void InitializeHireableStaff();

    // The rival cooks of "Text/Velmora - Cooks", one per line after the two headings, in area order,
    // each with the signature dish its line names. Read anew on every call.
    static std::vector<std::shared_ptr<Cook>> Initial();
    // The rival cook of one line of that file (a line as MapTemplate::Rows gives it).
    static std::shared_ptr<Cook> InitialCook(const TextRow& row);

    std::vector<std::shared_ptr<Cook>> Cooks;
    std::vector<std::shared_ptr<Waiter>> Waiters;
    std::vector<std::shared_ptr<Cook>> CooksInTraining;      // not saved
    std::vector<std::shared_ptr<Waiter>> WaitersInTraining;  // not saved
};
