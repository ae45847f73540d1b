#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/CDouble.h"

// Remembers the values of a set of quantities before a long computation (the offline catch-up), so that
// one the computation turned into NaN or an infinity can be put back: a value that is not a number would
// spread through every rule that reads it and into the save.
class QuantityGuard {
public:
    // The name of one watched member of a class, for a table of the members to watch.
    template <class T>
    struct Member {
        CDouble T::*field;
        const char* name;
    };

    // Watches `value`, kept alive by `owner` (an empty owner for a value that outlives the guard). The
    // log line names it `name` of `holder` `index` ("Happiness of restaurant 3"; no number for an index
    // below 0); all three texts are static.
    void Watch(std::shared_ptr<void> owner, CDouble& value, const char* name, const char* holder,
               int32_t index = -1);

    // Watches every member of `members` in `object`; nothing for an empty object.
    template <class T, size_t N>
    void WatchMembers(const std::shared_ptr<T>& object, const Member<T> (&members)[N], const char* holder,
                      int32_t index = -1) {
        if (!object) return;
        for (const Member<T>& member : members)
            Watch(object, (*object).*member.field, member.name, holder, index);
    }

    // Every watched quantity that is no longer finite takes its remembered value again, each with an
    // error line. Returns how many were put back.
    int32_t RestoreNonFinite();

    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<void> owner;
        CDouble* value;
        double before;
        const char* name;
        const char* holder;
        int32_t index;
    };
    std::vector<Entry> entries_;
};
