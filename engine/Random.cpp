/*
 * Chooses the random source on each call: the installed one if there is one, else the shared
 * generator. Installing a source leaves the shared generator's state untouched.
 */
#include "engine/Random.h"

#include "engine/Clock.h"
#include "engine/services/XorShift128.h"

namespace {

std::shared_ptr<RandomSource> MakeShared() {
    // Seeded once from the clock; the 64-bit milliseconds are folded so that both halves count.
    uint64_t now = static_cast<uint64_t>(Clock::Current().UtcMilliseconds());
    // For example, 0x0000000100000005 gives 5 ^ 1 = 4 in the low half, which the cast keeps.
    return std::make_shared<XorShift128>(static_cast<int32_t>(static_cast<uint32_t>(now ^ (now >> 32))));
}

std::shared_ptr<RandomSource>& Installed() {
    static std::shared_ptr<RandomSource> source;
    return source;
}

std::shared_ptr<RandomSource>& Shared() {
    static std::shared_ptr<RandomSource> source = MakeShared();
    return source;
}

}  // namespace

RandomSource& Random::Source() {
    std::shared_ptr<RandomSource>& installed = Installed();
    return installed ? *installed : *Shared();
}

void Random::Install(std::shared_ptr<RandomSource> source) {
    Installed() = std::move(source);
}
