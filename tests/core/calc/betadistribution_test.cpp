// The beta distribution against closed forms and the binomial sums it equals.
#include "calc/betadistribution.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <stdexcept>

namespace netrel {
namespace {

// P(at least k successes in n trials of probability x), summed term by term.
double binomialTail(int n, int k, double x)
{
    double total = 0.0;
    for (int j = k; j <= n; ++j)
        total += std::exp(std::lgamma(n + 1.0) - std::lgamma(j + 1.0) - std::lgamma(n - j + 1.0) +
                          j * std::log(x) + (n - j) * std::log1p(-x));
    return total;
}

TEST(BetaDistribution, WholeShapesAreBinomialTails)
{
    // I_x(k, n - k + 1) = P(Bin(n, x) >= k), on both sides of the mean,
    // where the fraction is evaluated directly and where by symmetry.
    const struct
    {
        int n;
        int k;
        double x;
    } cases[] = {{1, 1, 0.3},   {5, 2, 0.1},     {5, 2, 0.9},   {20, 10, 0.5},
                 {30, 1, 0.01}, {100, 97, 0.95}, {200, 3, 0.2}, {500, 480, 0.97}};
    for (const auto &c : cases) {
        const double expected = binomialTail(c.n, c.k, c.x);
        EXPECT_NEAR(betaProbability(c.k, c.n - c.k + 1, c.x), expected, 1e-12 + 1e-10 * expected)
            << c.n << " " << c.k << " " << c.x;
    }
}

TEST(BetaDistribution, ClosedFormsAndTheirInverses)
{
    const double ps[] = {0.0, 0.001, 0.025, 0.3, 0.5, 0.975, 0.999999, 1.0};
    for (const double p : ps) {
        SCOPED_TRACE(p);
        // Beta(1, 1) is uniform; Beta(a, 1) has x^a; Beta(1/2, 1/2) is the
        // arcsine law, steep at both ends.
        EXPECT_NEAR(betaQuantile(1, 1, p), p, 1e-13);
        EXPECT_NEAR(betaQuantile(3.5, 1, p), std::pow(p, 1 / 3.5), 1e-13);
        EXPECT_NEAR(betaQuantile(0.5, 0.5, p), std::pow(std::sin(std::numbers::pi / 2 * p), 2),
                    1e-13);
        // x itself is rounded next to 1, where the slope is steep.
        EXPECT_NEAR(betaProbability(0.5, 0.5, std::pow(std::sin(std::numbers::pi / 2 * p), 2)), p,
                    1e-10);
    }
    // The shapes of a steady count over many trials: the quantile still
    // inverts the probability.
    for (const double p : {0.025, 0.975}) {
        const double x = betaQuantile(150000.0, 20000.0, p);
        EXPECT_NEAR(betaProbability(150000.0, 20000.0, x), p, 1e-9);
        EXPECT_NEAR(x, 150000.0 / 170000.0, 0.01);
    }
}

TEST(BetaDistribution, RefusesShapesAndProbabilitiesOutsideItsRange)
{
    EXPECT_THROW(betaProbability(0, 1, 0.5), std::invalid_argument);
    EXPECT_THROW(betaProbability(1, -2, 0.5), std::invalid_argument);
    EXPECT_THROW(betaProbability(std::nan(""), 1, 0.5), std::invalid_argument);
    EXPECT_THROW(betaQuantile(1, INFINITY, 0.5), std::invalid_argument);
    EXPECT_THROW(betaQuantile(1, 1, 1.5), std::invalid_argument);
    EXPECT_THROW(betaQuantile(1, 1, std::nan("")), std::invalid_argument);
    // Outside [0, 1] the probability is that of the nearer end.
    EXPECT_EQ(betaProbability(2, 3, -0.5), 0.0);
    EXPECT_EQ(betaProbability(2, 3, 7.0), 1.0);
}

} // namespace
} // namespace netrel
