#include "ui/fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>
#include <array>

namespace netrel {

namespace {

struct FontMapping
{
    const char16_t *designFamily;
    std::array<const char16_t *, 3> candidates; // in order of preference
};

// The one table of look-alikes; measured on Debian 12 with fonts-urw-base35,
// fonts-wine, fonts-sil-andika and fonts-paratype.
constexpr std::array<FontMapping, 4> Mappings{{
    {u"Palatino Linotype", {u"P052", u"PT Serif", nullptr}},
    // Wine's own "MS Sans Serif" is a bitmap font without a bold face and
    // with a few fixed sizes. PT Sans has both and is narrow enough for the
    // design's fixed labels (Tahoma's bold is not).
    {u"MS Sans Serif", {u"PT Sans", u"Tahoma", nullptr}},
    {u"Comic Sans MS", {u"Andika", u"PT Sans", nullptr}},
    {u"Trebuchet MS", {u"PT Sans", nullptr, nullptr}},
}};

// Wine's fonts are not in fontconfig's paths; they are loaded from their
// files. Its bitmap "MS Sans Serif" is left out: once loaded, that family
// would be used as it is instead of its look-alike.
constexpr std::array<const char16_t *, 2> WineFontFiles{{u"tahoma.ttf", u"tahomabd.ttf"}};
constexpr std::array<const char16_t *, 2> WineFontFolders{
    {u"/usr/share/wine/fonts", u"/usr/share/fonts/truetype/wine"}};

void loadWineFonts()
{
    for (const char16_t *folder : WineFontFolders) {
        for (const char16_t *name : WineFontFiles) {
            const QString path =
                QDir(QString::fromUtf16(folder)).filePath(QString::fromUtf16(name));
            if (QFileInfo::exists(path))
                QFontDatabase::addApplicationFont(path);
        }
    }
}

// The database may list a family once per foundry ("P052 [UKWN]").
bool hasCyrillic(const QString &family)
{
    const QString withFoundry = family + QStringLiteral(" [");
    const QStringList installed = QFontDatabase::families();
    for (const QString &name : installed) {
        if ((name.compare(family, Qt::CaseInsensitive) == 0 ||
             name.startsWith(withFoundry, Qt::CaseInsensitive)) &&
            QFontDatabase::writingSystems(name).contains(QFontDatabase::Cyrillic))
            return true;
    }
    return false;
}

} // namespace

std::vector<FontSubstitution> installFontSubstitutions()
{
    loadWineFonts();
    std::vector<FontSubstitution> chosen;
    for (const FontMapping &mapping : Mappings) {
        const QString design = QString::fromUtf16(mapping.designFamily);
        QString found;
        for (const char16_t *candidate : mapping.candidates) {
            if (candidate != nullptr && hasCyrillic(QString::fromUtf16(candidate))) {
                found = QString::fromUtf16(candidate);
                break;
            }
        }
        // A family installed under the design's own name needs no substitute.
        if (!found.isEmpty() && found.compare(design, Qt::CaseInsensitive) != 0) {
            QFont::removeSubstitutions(design);
            QFont::insertSubstitution(design, found);
        }
        chosen.push_back({design, found});
    }
    return chosen;
}

QFont designFont(const QString &family, int size, FontUnit unit, FontStyle style)
{
    QFont font(family);
    if (size > 0) {
        if (unit == FontUnit::Points)
            font.setPointSize(size);
        else
            font.setPixelSize(size);
    }
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // The design's MS Sans Serif is a bitmap font: its texts are crisp and of
    // one colour, which the transparent charts and the coloured grid rely on.
    // Hinted at 8 points without antialiasing, PT Sans squeezes some letters
    // and leaves a gap after them ("Цв ета"); unhinted outlines keep each
    // letter its width.
    if (family == QStringLiteral("MS Sans Serif")) {
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferNoHinting);
    }
    return font;
}

} // namespace netrel
