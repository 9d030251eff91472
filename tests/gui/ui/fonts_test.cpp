// Font substitution: each of the design's Windows families resolves to an
// installed font with Cyrillic glyphs; sizes keep their unit.
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QList>
#include <gtest/gtest.h>

using namespace netrel;

namespace {

TEST(Fonts, DesignFamiliesResolveToCyrillicLookAlikes)
{
    const std::vector<FontSubstitution> chosen = installFontSubstitutions();

    ASSERT_EQ(chosen.size(), 4u);
    const char *const families[] = {"Palatino Linotype", "MS Sans Serif", "Comic Sans MS",
                                    "Trebuchet MS"};
    for (const char *family : families) {
        SCOPED_TRACE(family);
        const QFontInfo info(QFont(QString::fromLatin1(family)));
        EXPECT_TRUE(QFontDatabase::writingSystems(info.family()).contains(QFontDatabase::Cyrillic))
            << info.family().toStdString();
    }
    for (const FontSubstitution &substitution : chosen)
        EXPECT_FALSE(substitution.chosenFamily.isEmpty())
            << substitution.designFamily.toStdString();
    EXPECT_TRUE(QFontInfo(QFont(QStringLiteral("Palatino Linotype")))
                    .family()
                    .startsWith(QStringLiteral("P052")));
    EXPECT_TRUE(QFontInfo(QFont(QStringLiteral("Comic Sans MS")))
                    .family()
                    .startsWith(QStringLiteral("Andika")));
}

TEST(Fonts, EveryLookAlikeHasABoldFace)
{
    installFontSubstitutions();
    // Bold captions ("Завершить", the comparison headers) must not fall back
    // to the regular face, as a bitmap font without bold would.
    for (const char *family :
         {"Palatino Linotype", "MS Sans Serif", "Comic Sans MS", "Trebuchet MS"}) {
        QFont font(QString::fromLatin1(family), 8);
        font.setBold(true);
        const QFontInfo info(font);
        EXPECT_TRUE(info.bold()) << family << " -> " << info.family().toStdString();
        EXPECT_TRUE(QFontDatabase::isScalable(info.family(), info.styleName()) ||
                    QFontDatabase::isSmoothlyScalable(info.family(), info.styleName()))
            << family << " -> " << info.family().toStdString();
    }
}

TEST(Fonts, FixedLabelsOfTheDesignHoldTheirTexts)
{
    installFontSubstitutions();
    // The comparison window's coefficient label is 57 pixels wide and bold;
    // the chart legend's caption has 78 pixels between x 90 and x 168.
    const QFontMetrics bold(
        designFont(QStringLiteral("MS Sans Serif"), 8, FontUnit::Points, {true}));
    EXPECT_LE(bold.horizontalAdvance(QStringLiteral("Кгот.: 0,95")), 57);
    const QFontMetrics regular(designFont(QStringLiteral("MS Sans Serif"), 8));
    EXPECT_LE(regular.horizontalAdvance(QStringLiteral("Цвета: Ранг =")), 78);
}

TEST(Fonts, DesignFontKeepsPointsAndPixels)
{
    const QFont points =
        designFont(QStringLiteral("Palatino Linotype"), 20, FontUnit::Points, {.bold = true});
    const QFont pixels = designFont(QStringLiteral("Palatino Linotype"), 11, FontUnit::Pixels,
                                    {.italic = true, .underline = true});

    EXPECT_EQ(points.family(), QStringLiteral("Palatino Linotype"));
    EXPECT_EQ(points.pointSize(), 20);
    EXPECT_EQ(points.pixelSize(), -1);
    EXPECT_TRUE(points.bold());
    EXPECT_FALSE(points.italic());
    EXPECT_EQ(pixels.pixelSize(), 11);
    EXPECT_EQ(pixels.pointSize(), -1);
    EXPECT_TRUE(pixels.italic());
    EXPECT_TRUE(pixels.underline());
    EXPECT_FALSE(pixels.bold());
}

} // namespace
