/*
 * Gives engine objects identities from a table of reusable slots, so that a stale handle can be
 * told from a live one. Construction takes a slot, destruction or Invalidate gives it back, and
 * Lookup compares generations before it returns the pointer.
 */
#include "engine/Object.h"

#include <vector>

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Main thread only, like every engine object.
struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
    std::vector<uint32_t> free;

    ObjectId Take(Object* object) {
        uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    void Release(ObjectId id) {
        // The destructor's release after Invalidate ends here, because Invalidate left the empty
        // identity in id_.
        if (id.slot == 0 || id.slot >= slots.size()) return;
        Slot& slot = slots[id.slot];
        if (slot.generation != id.generation) return;
        slot.object = nullptr;
        // Outdates identities already handed out: once {3, 1} is released, the next object in slot
        // 3 gets {3, 2}.
        ++slot.generation;
        free.push_back(id.slot);
    }
};

Table& TheTable() {
    static Table* table = new Table();  // never freed: handles in statics may be read during exit
    return *table;
}

}  // namespace

Object::Object() : id_(TheTable().Take(this)) {}

Object::Object(const Object&) : id_(TheTable().Take(this)) {}

Object::~Object() {
    TheTable().Release(id_);
}

void Object::Invalidate() {
    TheTable().Release(id_);
    id_ = {};
}

Object* Object::Lookup(ObjectId id) {
    Table& table = TheTable();
    if (id.slot == 0 || id.slot >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
}
