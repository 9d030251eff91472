#pragma once

namespace netrel {

// The regularized incomplete beta function I_x(a, b): the probability that a
// Beta(a, b) variable is at most x. For a, b > 0; x is clipped to [0, 1].
// Throws std::invalid_argument for a or b not positive or not finite.
double betaProbability(double a, double b, double x);

// The x with betaProbability(a, b, x) = p, for 0 <= p <= 1, to about 1e-15.
// Throws std::invalid_argument for a or b as above or p outside [0, 1].
double betaQuantile(double a, double b, double p);

} // namespace netrel
