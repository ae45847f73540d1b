/*
 * Notes each quantity's address and value, then later writes the noted value over those that are
 * no longer finite.
 */
#include "core/QuantityGuard.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/Log.h"

void QuantityGuard::Watch(std::shared_ptr<void> owner, CDouble& value, const char* name, const char* holder,
                          int32_t index) {
    // The address is kept beside the number, so the quantity must stay where it is as long as the
    // guard is used.
    entries_.push_back({std::move(owner), &value, value.Value(), name, holder, index});
}

int32_t QuantityGuard::RestoreNonFinite() {
    int32_t restored = 0;
    for (Entry& entry : entries_) {
        const double now = entry.value->Value();
        if (std::isfinite(now)) continue;
        std::string holder = entry.holder;
        // Appended: `" " + number` here makes GCC 12 warn (-Wrestrict) of an overlap that cannot happen.
        if (entry.index >= 0) holder.append(1, ' ').append(std::to_string(entry.index));
        Log::Error(std::string("A rule would have set ") + entry.name + " of " + holder + " to " +
                   NumberText::FromDouble(now) + "; it keeps " + NumberText::FromDouble(entry.before));
        *entry.value = CDouble(entry.before);
        ++restored;
    }
    // The entries stay watched, so a second call restores to the same values.
    return restored;
}
