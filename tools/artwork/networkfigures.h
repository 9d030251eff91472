#pragma once

#include <QImage>

namespace netrel {

class ArtworkWriter;

// Network drawings of the test questions, 225 x 280: a ring of four
// stations, a star around station 1 and a chain of four.
QImage ringQuestion();
QImage starQuestion();
QImage chainQuestion();

// Figures of the theory pages: a six-station network with link lengths
// (500 x 300) and a chain of three stations explaining path ranks (420 x 160).
QImage networkFigure();
QImage rankFigure();

// data/images/q1..q3.jpg, data/Texts/images/network.png and chain.png.
void writeNetworkFigures(ArtworkWriter &writer);

} // namespace netrel
