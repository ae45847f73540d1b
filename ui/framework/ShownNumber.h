#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "core/CDouble.h"
#include "engine/Ref.h"
#include "engine/Text.h"

// A number a screen shows as a text and refreshes many times a second: formatted again only when the
// number (bit for bit), the player's number display or the text itself changed since it was last set,
// so that a refresh of numbers that stand still costs no formatting.
class ShownNumber {
public:
    // Sets `text` to format(value) unless it still shows what the last call set for the same value in
    // the same display mode. Nothing for an absent text.
    template <typename Format>
    void Show(const Ref<Text>& text, const CDouble& value, Format format) {
        if (!text) return;
        const uint64_t bits = std::bit_cast<uint64_t>(value.Value());
        const NumberDisplay mode =
            CDouble::DisplayModeSource ? CDouble::DisplayModeSource() : CDouble::NumberDisplay;
        if (known_ && bits == bits_ && mode == mode_ && text->GetText() == shown_) return;
        shown_ = format(value);
        text->SetText(shown_);
        bits_ = bits;
        mode_ = mode;
        known_ = true;
    }

private:
    bool known_ = false;
    uint64_t bits_ = 0;
    NumberDisplay mode_ = NumberDisplay::Suffix;
    std::string shown_;
};
