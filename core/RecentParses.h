#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <utility>

// What the last few texts of one resource parsed into, keyed by the whole text. The game reads some
// resources anew on every use (every rebuild of a state reads the pairing table, every load both map
// templates) and tests and tools install texts of their own in between: with a few entries, going back
// to a text read shortly before parses nothing. Entries never move while they are kept, so what an
// entry holds may be handed out by reference until it is dropped (the least recently used first).
template <typename T>
class RecentParses {
public:
    explicit RecentParses(size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

    // The entry of `text`, made by `parse(text, entry)` on a fresh T when no kept entry has that text.
    template <typename Parse>
    T& Get(const std::string& text, Parse&& parse) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first.size() == text.size() && it->first == text) {
                entries_.splice(entries_.begin(), entries_, it);
                return entries_.front().second;
            }
        }
        if (entries_.size() >= capacity_) entries_.pop_back();
        entries_.emplace_front(text, T());
        parse(entries_.front().first, entries_.front().second);
        return entries_.front().second;
    }

    // Every kept entry, the most recently used first.
    template <typename Visit>
    void ForEach(Visit&& visit) {
        for (auto& entry : entries_)
            visit(entry.second);
    }

private:
    size_t capacity_;
    std::list<std::pair<std::string, T>> entries_;
};
