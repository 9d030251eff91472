#include "calc/betadistribution.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace netrel {

namespace {

void checkShape(double a, double b)
{
    if (!(a > 0.0 && std::isfinite(a) && b > 0.0 && std::isfinite(b)))
        throw std::invalid_argument("beta shape " + std::to_string(a) + ", " + std::to_string(b) +
                                    " is not positive and finite");
}

// The continued fraction of I_x(a, b), evaluated by the modified Lentz
// method; it converges fast for x < (a + 1) / (a + b + 2), in about
// sqrt(max(a, b)) steps at worst.
double continuedFraction(double a, double b, double x)
{
    constexpr double Tiny = 1e-300;
    constexpr double Epsilon = 1e-16;
    constexpr int MaxSteps = 100000;
    const auto guard = [](double v) { return std::fabs(v) < Tiny ? Tiny : v; };
    double c = 1.0;
    double d = 1.0 / guard(1.0 - (a + b) * x / (a + 1.0));
    double h = d;
    for (int m = 1; m <= MaxSteps; ++m) {
        const double m2 = 2.0 * m;
        double term = m * (b - m) * x / ((a - 1.0 + m2) * (a + m2));
        d = 1.0 / guard(1.0 + term * d);
        c = guard(1.0 + term / c);
        h *= d * c;
        term = -(a + m) * (a + b + m) * x / ((a + m2) * (a + 1.0 + m2));
        d = 1.0 / guard(1.0 + term * d);
        c = guard(1.0 + term / c);
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1.0) < Epsilon)
            break;
    }
    return h;
}

} // namespace

double betaProbability(double a, double b, double x)
{
    checkShape(a, b);
    if (!(x > 0.0))
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                  a * std::log(x) + b * std::log1p(-x));
    if (x < (a + 1.0) / (a + b + 2.0))
        return front * continuedFraction(a, b, x) / a;
    return 1.0 - front * continuedFraction(b, a, 1.0 - x) / b;
}

double betaQuantile(double a, double b, double p)
{
    checkShape(a, b);
    if (!(p >= 0.0 && p <= 1.0))
        throw std::invalid_argument("probability " + std::to_string(p) + " is outside 0..1");
    // Newton's steps on the probability, whose slope is the density, kept
    // inside a bracket that shrinks with every step; a step that would leave
    // it halves the bracket instead, which the steep ends of a shape below 1
    // need.
    const double logBeta = std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
    double low = 0.0;
    double high = 1.0;
    double x = a / (a + b);
    for (int step = 0; step < 300; ++step) {
        const double gap = betaProbability(a, b, x) - p;
        if (gap == 0.0)
            return x;
        (gap < 0.0 ? low : high) = x;
        const double density =
            std::exp((a - 1.0) * std::log(x) + (b - 1.0) * std::log1p(-x) - logBeta);
        double next = x - gap / density;
        if (!(next > low && next < high))
            next = 0.5 * (low + high);
        if (std::fabs(next - x) <= 1e-15 * x || high - low <= 1e-300)
            return next;
        x = next;
    }
    return x;
}

} // namespace netrel
