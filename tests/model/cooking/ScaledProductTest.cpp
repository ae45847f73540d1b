// The product of a dish's time per sale: plain steps inside the safe range, the scaled form outside it,
// and at every step the value of the scaled form, bit for bit.
#include "model/cooking/ScaledProduct.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The scaled form itself: the product as a fraction in [0.5, 1) and a power of two, both renormalised
// at every step. Its results are the ones the product has to give.
class Reference {
public:
    explicit Reference(double value) { Split(value, fraction_, exponent_); }
    Reference& operator*=(double factor) { return *this *= Reference(factor); }
    Reference& operator*=(const Reference& factor) {
        Join(fraction_ * factor.fraction_, exponent_ + factor.exponent_);
        return *this;
    }
    Reference& operator/=(double divisor) {
        const Reference split(divisor);
        Join(fraction_ / split.fraction_, exponent_ - split.exponent_);
        return *this;
    }
    double Value() const { return std::ldexp(fraction_, exponent_); }
    double Fraction() const { return fraction_; }
    int Exponent() const { return exponent_; }

private:
    static void Split(double value, double& fraction, int& exponent) {
        exponent = 0;
        fraction = std::isfinite(value) ? std::frexp(value, &exponent) : value;
    }
    void Join(double fraction, int exponent) {
        int shift = 0;
        Split(fraction, fraction_, shift);
        exponent_ = exponent + shift;
    }

    double fraction_ = 0;
    int exponent_ = 0;
};

// One step of a product: times a double, divided by one, or times a product of two doubles (a / b),
// as the time per sale takes its price factor.
struct Step {
    enum Kind { Times, By, TimesQuotient } kind;
    double operand;
    double divisor = 1;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool Same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

std::string Describe(double start, const std::vector<Step>& steps, size_t upTo) {
    std::ostringstream text;
    text << std::hexfloat << start;
    for (size_t i = 0; i <= upTo && i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.kind == Step::Times) text << " * " << s.operand;
        if (s.kind == Step::By) text << " / " << s.operand;
        if (s.kind == Step::TimesQuotient) text << " * (" << s.operand << " / " << s.divisor << ")";
    }
    return text.str();
}

template <typename Product>
void Apply(Product& product, const Step& step) {
    if (step.kind == Step::Times) product *= step.operand;
    if (step.kind == Step::By) product /= step.operand;
    if (step.kind == Step::TimesQuotient) {
        Product quotient(step.operand);
        quotient /= step.divisor;
        product *= quotient;
    }
}

// Both forms through the steps; the first step whose value differs, with the steps up to it.
testing::AssertionResult AgreeAtEveryStep(double start, const std::vector<Step>& steps) {
    ScaledProduct product(start);
    Reference reference(start);
    if (!Same(product.Value(), reference.Value()))
        return testing::AssertionFailure() << "start " << std::hexfloat << start << ": " << product.Value();
    for (size_t i = 0; i < steps.size(); ++i) {
        Apply(product, steps[i]);
        Apply(reference, steps[i]);
        if (!Same(product.Value(), reference.Value())) {
            return testing::AssertionFailure()
                   << Describe(start, steps, i) << " gives " << std::hexfloat << product.Value()
                   << ", the scaled form " << reference.Value();
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace

// Products chosen where a plain product and the scaled form part: beyond the largest double, below the
// smallest normal one, at the edges of the safe range, and 0, infinities and NaN on the way.
TEST(ScaledProduct, GivesTheScaledFormAtEveryStepOfTheEdgeCases) {
    const double largest = std::numeric_limits<double>::max();
    const double smallestNormal = DBL_MIN;
    const double smallest = std::numeric_limits<double>::denorm_min();
    const double aboveTop = std::nextafter(0x1p+1000, kInf);
    const double belowBottom = std::nextafter(0x1p-1000, 0.0);
    const struct {
        const char* name;
        double start;
        std::vector<Step> steps;
    } cases[] = {
        {"ordinary factors of a time per sale",
         4000,
         {{Step::TimesQuotient, 1234.5, 617.25},
          {Step::Times, 100},
          {Step::By, 350.5},
          {Step::By, 1.7},
          {Step::Times, 3280},
          {Step::By, 2000},
          {Step::By, 1.015}}},
        {"a price and the secrets that raised it",
         4000,
         {{Step::TimesQuotient, 1e306, 1},
          {Step::Times, 100},
          {Step::By, 100},
          {Step::By, 1e306},
          {Step::Times, 100}}},
        {"the largest price and a popularity near it",
         4000,
         {{Step::TimesQuotient, largest, 0.5}, {Step::Times, 100}, {Step::By, 1e307}}},
        {"past the largest double and back",
         1e200,
         {{Step::Times, 1e200}, {Step::Times, 3.5}, {Step::By, 1e250}, {Step::By, 7}}},
        {"below the smallest double and back",
         1e-200,
         {{Step::Times, 1e-200}, {Step::By, 3}, {Step::Times, 1e250}, {Step::Times, 3}}},
        {"a price alone beyond every time", 4000, {{Step::TimesQuotient, 1e306, 1}, {Step::Times, 1e10}}},
        {"at the top of the safe range and just past it",
         0x1p+999,
         {{Step::Times, 2}, {Step::By, 2}, {Step::Times, std::nextafter(2.0, kInf)}, {Step::Times, 0.25}}},
        {"at the bottom of the safe range and just past it",
         0x1p-999,
         {{Step::By, 2}, {Step::Times, 2}, {Step::By, std::nextafter(2.0, kInf)}, {Step::Times, 4}}},
        {"just outside the safe range on both sides",
         aboveTop,
         {{Step::By, aboveTop}, {Step::Times, belowBottom}, {Step::Times, 0x1p+1000}, {Step::By, 0.5}}},
        // The plain product rounds up to the smallest normal double; the scaled form keeps the 53 bits
        // below it, which the next step shows.
        {"a product that the subnormals would round up to the smallest normal double",
         0x1.d52039de8d0eap+0,
         {{Step::Times, 0x0.8bb2b77288f13p-1022}, {Step::Times, 4}}},
        // The scaled form rounds to 53 bits, then once more into the subnormals at the end, onto a tie
        // there; the plain product would round once, to the neighbour below.
        {"a product that ends among the subnormals",
         3 * (1 + 0x1p-30) * 0x1p-600,
         {{Step::Times, (1 - 0x1p-30) * 0x1p-475}}},
        {"subnormal factors",
         smallest,
         {{Step::Times, 0x1p+1000}, {Step::Times, smallestNormal}, {Step::By, smallest}, {Step::By, 3}}},
        {"negative factors", -4000, {{Step::Times, -1e300}, {Step::By, -1e-300}, {Step::Times, 1e-300}}},
        {"a zero factor", 4000, {{Step::Times, 0}, {Step::By, 1e-300}, {Step::Times, -1}}},
        {"a zero start", 0, {{Step::By, 5}, {Step::Times, kInf}}},
        {"dividing by zero", 4000, {{Step::By, 0}, {Step::Times, 1e-300}, {Step::By, kInf}}},
        {"an infinite factor", 4000, {{Step::Times, kInf}, {Step::By, 1e300}, {Step::Times, -2}}},
        {"a NaN factor", 4000, {{Step::Times, kNaN}, {Step::Times, 2}}},
        {"a NaN start", kNaN, {{Step::By, 2}}},
        {"a quotient factor of zero and infinity", 4000, {{Step::TimesQuotient, 0, 0}, {Step::Times, 1}}},
        {"a quotient factor beyond the double range",
         0x1p-900,
         {{Step::TimesQuotient, 1e300, 1e-300}, {Step::By, 1e300}, {Step::By, 1e-100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(AgreeAtEveryStep(c.start, c.steps));
    }

    // In the two cases of the subnormals a plain product parts from the scaled form, so they hold the
    // lower edge of the safe range.
    const double up = 0x1.d52039de8d0eap+0 * 0x0.8bb2b77288f13p-1022;
    EXPECT_EQ(up, smallestNormal);
    Reference keeps(0x1.d52039de8d0eap+0);
    keeps *= 0x0.8bb2b77288f13p-1022;
    EXPECT_NE(keeps.Fraction(), 0.5);
    const double tie = 3 * (1 + 0x1p-30) * 0x1p-600 * ((1 - 0x1p-30) * 0x1p-475);
    Reference rounded(3 * (1 + 0x1p-30) * 0x1p-600);
    rounded *= (1 - 0x1p-30) * 0x1p-475;
    EXPECT_NE(tie, rounded.Value());
}

// Seeded random products: factors of ordinary play, factors anywhere in the double range (subnormals
// included), and factors that put the plain product within a few bits of the edges of the safe range,
// of the smallest normal double and of the largest double, where the plain steps hand over to the
// scaled form.
TEST(ScaledProduct, GivesTheScaledFormAtEveryStepOfRandomProducts) {
    std::mt19937_64 draw(20261220);
    auto uniform = [&draw](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(draw);
    };
    auto whole = [&draw](int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); };
    // A double of any exponent, from the subnormals to the largest, of either sign now and then.
    auto anywhere = [&] {
        const double value = std::ldexp(uniform(0.5, 1), whole(-1073, 1024));
        return whole(0, 9) == 0 ? -value : value;
    };
    auto ordinary = [&] { return std::exp(uniform(std::log(1e-3), std::log(1e7))); };
    // A multiplier that takes `reference` to within a few units in the last place of `edge`.
    auto toward = [&](const Reference& reference, double edge) {
        double target = edge;
        for (int n = whole(-3, 3); n != 0; n += n > 0 ? -1 : 1)
            target = std::nextafter(target, n > 0 ? kInf : 0.0);
        return std::ldexp(target / (2 * reference.Fraction()), 1 - reference.Exponent());
    };
    const double edges[] = {0x1p+1000, 0x1p-1000, std::numeric_limits<double>::max(), DBL_MIN, 0x1p-1060};
    for (int chain = 0; chain < 4000; ++chain) {
        const double start = chain % 2 == 0 ? ordinary() : anywhere();
        std::vector<Step> steps;
        Reference reference(start);
        for (int i = 0; i < 16; ++i) {
            Step step{Step::Times, 1};
            const int kind = whole(0, 9);
            if (kind < 4) {
                step = {whole(0, 1) == 0 ? Step::Times : Step::By, ordinary()};
            } else if (kind < 6) {
                step = {whole(0, 1) == 0 ? Step::Times : Step::By, anywhere()};
            } else if (kind < 9 && std::isfinite(reference.Fraction()) && reference.Fraction() != 0) {
                const double multiplier = toward(reference, edges[whole(0, 4)]);
                step = whole(0, 1) == 0 ? Step{Step::Times, multiplier} : Step{Step::By, 1 / multiplier};
            } else {
                step = {Step::TimesQuotient, anywhere(), anywhere()};
            }
            if (whole(0, 199) == 0) step.operand = whole(0, 2) == 0 ? 0 : whole(0, 1) == 0 ? kInf : kNaN;
            Apply(reference, step);
            steps.push_back(step);
        }
        ASSERT_TRUE(AgreeAtEveryStep(start, steps)) << "chain " << chain;
    }
}
