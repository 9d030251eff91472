#pragma once

#include <QImage>

namespace netrel {

class ArtworkWriter;

// 225 x 280 light bulbs for the test window: the built-in glowing bulb on
// black, and the unlit bulb with a question mark shown beside questions
// without a picture of their own.
QImage glowingBulb();
QImage questionBulb();

// resources/pictures/bulb.jpg and data/images/lamp.jpg.
void writeBulbPictures(ArtworkWriter &writer);

} // namespace netrel
