#pragma once

#include <cstdint>

// The identity of an engine object: a slot in the object table and the generation the slot had when the
// object took it. A handle holding an identity reads as absent once its object is destroyed.
struct ObjectId {
    uint32_t slot = 0;  // 0 is never used: the empty identity
    uint32_t generation = 0;

    bool operator==(const ObjectId&) const = default;
};

// Base of nodes and components: owns a slot in the process-wide object table, so that handles can tell a
// live object from a destroyed one without owning it.
class Object {
public:
    virtual ~Object();

    // This object's identity; the empty identity once it has been destroyed.
    ObjectId Id() const { return id_; }
    // The live object of `id`, or nullptr when it was destroyed (or `id` is empty).
    static Object* Lookup(ObjectId id);

protected:
    Object();
    // A copy is a new object with an identity of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

    // Makes every handle to this object read as absent at once; the object itself stays valid until deleted.
    void Invalidate();

private:
    friend class Node;  // destroying a node invalidates its whole subtree
    ObjectId id_;
};
