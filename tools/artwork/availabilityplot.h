#pragma once

#include <QImage>

namespace netrel {

class ArtworkWriter;

// Plot of the availability of a section of length L, p = q^(L/100), for
// L = 0..200 km and q = 0.9, 0.95, 0.99; 420 x 300, for the theory pages.
QImage availabilityPlot();

// data/Texts/images/availability.png.
void writeAvailabilityPlot(ArtworkWriter &writer);

} // namespace netrel
