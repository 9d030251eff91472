#pragma once

#include <QFont>
#include <QString>
#include <vector>

namespace netrel {

// The design names Windows font families; each is mapped to an installed
// free look-alike that has Cyrillic glyphs.
struct FontSubstitution
{
    QString designFamily;
    QString chosenFamily; // empty when no candidate is installed
};

// Registers the look-alikes with QFont::insertSubstitutions, loading the
// Wine fonts from their files first. Call once, after the QApplication is
// made and before any widget is created. Returns what each family became.
std::vector<FontSubstitution> installFontSubstitutions();

enum class FontUnit
{
    Points,
    Pixels
};

struct FontStyle
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A font as the design describes it. Sizes given in points stay points and
// sizes given in pixels stay pixels.
QFont designFont(const QString &family, int size, FontUnit unit = FontUnit::Points,
                 FontStyle style = {});

} // namespace netrel
