// The importance list's two orders, the marked link, effects that are none,
// and the pair matrix's cut form.
#include "calc/linkimportance.h"
#include "paintedtext.h"
#include "widgets/explorationtext.h"
#include "widgets/importancelist.h"
#include "widgets/importanceplan.h"
#include "widgets/pairmatrix.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace netrel {
namespace {

// Stations 1 to 4 against an exact figure of 10. The losses (exact minus without) are 1, 3, 1 and
// 0, and the gains from duplication are 0.3, 0.09, 0.3 and 0. So 1-2 and 2-3 tie for duplication,
// while 1-3 alone loses most.
ImportanceResult fourLinks()
{
    ImportanceResult result;
    result.exact = 10.0;
    // i, j, without, perfect, duplicate
    result.links = {{1, 2, 9.0, 10.5, 0.3},
                    {1, 3, 7.0, 10.1, 0.09},
                    {2, 3, 9.0, 11.0, 0.3},
                    {3, 4, 10.0, 10.0, 0.0}};
    return result;
}

TEST(ImportanceRanking, EachOrderPutsItsOwnLinkFirst)
{
    struct Case
    {
        ImportanceOrder order;
        std::pair<int, int> links[4];
    };
    // In the loss order 2-3 comes before 1-2, although both lose 1.0. Of their figures only the
    // perfect one differs: 11.0 against 10.5.
    const Case cases[] = {
        // 1-2 and 2-3 gain alike from a second link: the larger loss first,
        // then station order.
        {ImportanceOrder::Duplicate, {{1, 2}, {2, 3}, {1, 3}, {3, 4}}},
        {ImportanceOrder::Loss, {{1, 3}, {2, 3}, {1, 2}, {3, 4}}},
    };
    for (const Case &c : cases) {
        const std::vector<ImportanceRow> rows = importanceRanking(fourLinks(), c.order);
        ASSERT_EQ(rows.size(), 4U);
        for (std::size_t k = 0; k < rows.size(); ++k)
            EXPECT_EQ(std::make_pair(rows[k].i, rows[k].j), c.links[k])
                << static_cast<int>(c.order) << " row " << k;
        // This holds for the duplicate order too, where the first two rows tie at 0.3. A tie at
        // the top therefore still counts as standing out.
        EXPECT_TRUE(leadStandsOut(rows, c.order));
    }
    // Equal gains are both the best: neither is named alone.
    const std::vector<std::pair<int, int>> both = {{1, 2}, {2, 3}};
    // Both tied links come back, in station order.
    EXPECT_EQ(bestDuplicates(fourLinks()), both);
}

TEST(EffectText, NoneIsZeroWithoutASign)
{
    struct Case
    {
        double value;
        QChar sign;
        int decimals;
        const char *text;
    };
    // The sign argument is written as given, not taken from the value: 1.5 with U+2212 prints as
    // −1,5000. Values too small for the given decimals get more places and keep two significant
    // digits (0.00021, 2.1e-6). Meanwhile 4e-7 and −1e-15 read as a bare 0.
    const Case cases[] = {
        {0.0, QChar(0x2212), 4, "0"},
        {-1e-15, QChar(0x2212), 4, "0"},
        {4e-7, QLatin1Char('+'), 4, "0"},
        {0.00021, QLatin1Char('+'), 4, "+0,00021"},
        {1.5, QChar(0x2212), 4, "−1,5000"},
        {0.162, QLatin1Char('+'), 2, "+0,16"},
        {2.1e-6, QLatin1Char('+'), 4, "+0,0000021"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(effectText(c.value, c.sign, c.decimals, ','), QString::fromUtf8(c.text))
            << c.value;
}

TEST(ImportanceRanking, LinksWithoutAnyEffectAreZerosAndNoneStandsOut)
{
    // Sure links of a full mesh: whatever one link does, the others carry.
    ImportanceResult result;
    result.exact = 90.0;
    // Ten stations give 45 links. Each loses only 1e-14 of 90 and gains nothing, so every effect
    // is rounding noise.
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 10; ++j)
            result.links.push_back({i, j, 90.0 - 1e-14, 90.0, 0.0});
    for (const ImportanceOrder order : {ImportanceOrder::Duplicate, ImportanceOrder::Loss}) {
        const std::vector<ImportanceRow> rows = importanceRanking(result, order);
        EXPECT_FALSE(leadStandsOut(rows, order));
        // The first row is 1-2 in both orders, and all three of its figures print as unsigned
        // zeros.
        EXPECT_EQ(importanceRowText(rows.front(), ','),
                  QStringLiteral("1–2: дублирование 0; без него 0; если никогда не отказывает 0"));
    }
    EXPECT_TRUE(bestDuplicates(result).empty());
    EXPECT_TRUE(bestDuplicateText(result).isEmpty());
}

TEST(ImportanceRanking, EffectsEqualButForRoundingNoiseKeepStationOrder)
{
    // A symmetric ring: every link counts alike, the exact sums differ in
    // their last bits; a link without effect has noise of either sign.
    ImportanceResult result;
    result.exact = 12.0;
    const double noise[] = {3e-15, -2e-15, 0.0, 4e-15, -1e-15};
    // Links 1-2 to 5-6 each lose 2 and gain 0.5 and 0.4, shifted by noise of a few 1e-15. Sorting
    // strictly by value would order them by that noise.
    for (int k = 0; k < 5; ++k)
        result.links.push_back({k + 1, k + 2, 10.0 + noise[k], 12.5 - noise[k], 0.4 + noise[k]});
    // Link 1-7 sits 3e-9 off the exact figure in each direction. That is below a billionth of 12
    // (1.2e-8), the scale of tolerance ExactNoise checks, so it ranks last in both orders.
    result.links.push_back({1, 7, 12.0 + 3e-9, 12.0 - 2e-9, 3e-9});
    for (const ImportanceOrder order : {ImportanceOrder::Duplicate, ImportanceOrder::Loss}) {
        const std::vector<ImportanceRow> rows = importanceRanking(result, order);
        ASSERT_EQ(rows.size(), 6U);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(rows[static_cast<std::size_t>(k)].i, k + 1) << static_cast<int>(order);
        EXPECT_EQ(rows.back().j, 7);
    }
}

// A plan of four stations in a square with its importance drawn, by order.
struct PaintedPlan
{
    // The plan painted onto a white 500 × 480 image.
    QImage image;
    // Texts drawn on the plan, followed by the lines of the importance list.
    QStringList texts;
};

PaintedPlan paintSquare(const ImportanceResult &result, ImportanceOrder order)
{
    // The station data go in slot 1, the same index passed to paintImportancePlan. The corners put
    // 1-2 along the top, 2-3 down the right side and 3-4 along the bottom.
    ExperimentStore store;
    store.StationCount[1] = 4;
    const int x[] = {100, 600, 600, 100};
    const int y[] = {100, 100, 450, 450};
    for (int k = 1; k <= 4; ++k) {
        store.StationX[1][k] = x[k - 1];
        store.StationY[1][k] = y[k - 1];
    }
    // One closure serves both the image and the text capture, so the captured texts match what was
    // painted.
    const auto paint = [&](QPainter &painter, const QRectF &area) {
        paintImportancePlan(painter, area, store, 1, result, order, ',');
    };
    QImage image(500, 480, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paint(painter, QRectF(image.rect()));
    }
    QStringList texts = paintedTexts(paint, QSizeF(image.size()));
    // The list lines are appended so that a single search covers both plan and list.
    for (const ImportanceLine &line : importanceListLines(result, 2, order, ','))
        texts << line.text;
    return {image, texts};
}

// Counts only pixels exactly equal to the colour; antialiased edges in other shades are left out.
int pixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// fourLinks with 2-3 gaining less from a second link than 1-2.
ImportanceResult oneBestLink()
{
    ImportanceResult result = fourLinks();
    // links[2] is 2-3. At 0.25 it falls below 1-2's 0.3, leaving 1-2 as the only best link.
    result.links[2].duplicate = 0.25;
    return result;
}

TEST(ImportancePlan, TheLinksBestDuplicatedAreDrawnDoubleInBlueWithALegend)
{
    const QRgb blue = qRgb(0x00, 0x50, 0xC8);
    const struct
    {
        ImportanceResult result;
        const char *legend;
        // The list's rows highlighted in the order by duplicating.
        std::size_t highlighted;
    } cases[] = {
        {oneBestLink(), "1–2: его выгоднее всего дублировать", 1},
        {fourLinks(), "1–2 и 2–3: их выгоднее всего дублировать (равны)", 2},
    };
    // Carries the one-link pixel count into the two-link case, so the one-link case must come
    // first in cases. The value compared is the last one written, which comes from the loss order.
    int blueOfOne = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.legend);
        for (const ImportanceOrder order : {ImportanceOrder::Duplicate, ImportanceOrder::Loss}) {
            const PaintedPlan plan = paintSquare(c.result, order);
            EXPECT_TRUE(plan.texts.contains(QString::fromUtf8(c.legend)))
                << plan.texts.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(bestDuplicateText(c.result), QString::fromUtf8(c.legend));
            // Two lines along 1-2, the top of the plan, at least the link's length each.
            const int blueNow = pixelsOf(plan.image, blue);
            EXPECT_GT(blueNow, 400) << static_cast<int>(order);
            if (c.highlighted == 1)
                blueOfOne = blueNow;
            else // 2-3 doubled too, along the right side.
                EXPECT_GT(blueNow, blueOfOne + 200) << static_cast<int>(order);
            // The list's first row: 1-2 leads the duplicate order, and 1-3, with its loss of 3,
            // leads the loss order.
            const QString lead = order == ImportanceOrder::Duplicate ? QStringLiteral("1. 1–2: ")
                                                                     : QStringLiteral("1. 1–3: ");
            bool found = false;
            for (const QString &text : plan.texts)
                found = found || text.startsWith(lead);
            EXPECT_TRUE(found) << plan.texts.join(QLatin1Char('|')).toStdString();
            // Links that lead alike are highlighted alike; the loss of 1-3 leads alone.
            std::size_t bold = 0;
            for (const ImportanceLine &line : importanceListLines(c.result, 2, order, ','))
                bold += line.link && line.bold;
            // In the loss order only 1-3 is bold in both cases, since no other link loses 3.
            EXPECT_EQ(bold, order == ImportanceOrder::Duplicate ? c.highlighted : 1U);
        }
    }

    ImportanceResult none = fourLinks();
    for (LinkImportance &link : none.links)
        link = {link.i, link.j, none.exact, none.exact, 0.0};
    const PaintedPlan plain = paintSquare(none, ImportanceOrder::Duplicate);
    EXPECT_EQ(pixelsOf(plain.image, blue), 0);
    const QString all = plain.texts.join(QLatin1Char('|'));
    EXPECT_FALSE(all.contains(QStringLiteral("дублировать"))) << all.toStdString();
    // A zero must not come out as a negative zero anywhere on the plan or in the list.
    EXPECT_FALSE(all.contains(QStringLiteral("−0,0"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("не прибавит связанных пар"))) << all.toStdString();
}

TEST(ExactNoise, FiguresApartByTheirLastBitsAreEqual)
{
    // Near 0.043 a relative step of 1e-12 counts as equal, but 1e-6 apart does not. At 90 a step
    // of 5e-8 is within and 2e-7 beyond. At 0 an absolute floor lets 5e-13 through but not 3e-12,
    // and values of opposite sign never match.
    const struct
    {
        double a, b;
        bool equal;
    } cases[] = {
        {0.043057, 0.043057, true},  {0.043057, 0.043057 * (1.0 + 1e-12), true},
        {0.043057, 0.043058, false}, {90.0, 90.0 + 5e-8, true}, // a billionth of 90 is 9e-8
        {90.0, 90.0 + 2e-7, false},  {0.0, 5e-13, true},
        {0.0, 3e-12, false},         {1e-10, 1e-10 + 1e-16, true}, // a tiny cut: the absolute floor
        {-0.4, 0.4, false},
    };
    // Each pair is checked both ways round, so the comparison must also be symmetric.
    for (const auto &c : cases) {
        EXPECT_EQ(equalButForNoise(c.a, c.b), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(equalButForNoise(c.b, c.a), c.equal) << c.b << " " << c.a;
    }
}

TEST(ListedNames, AllUpToFourThenThreeAndHowManyMore)
{
    // Up to four names are all shown, with the last after и. From five on, the first three are
    // shown, then ещё with the count left over: 5 − 3 = 2.
    const struct
    {
        std::vector<const char *> names;
        const char *text;
    } cases[] = {
        {{}, ""},
        {{"1–3"}, "1–3"},
        {{"1–3", "1–5"}, "1–3 и 1–5"},
        {{"2–4", "3–5", "1–2"}, "2–4, 3–5 и 1–2"},
        {{"1–2", "2–3", "3–4", "4–1"}, "1–2, 2–3, 3–4 и 4–1"},
        {{"1–2", "2–3", "3–4", "4–5", "5–1"}, "1–2, 2–3, 3–4 и ещё 2"},
    };
    for (const auto &c : cases) {
        QStringList names;
        for (const char *name : c.names)
            names.push_back(QString::fromUtf8(name));
        EXPECT_EQ(listedNames(names), QString::fromUtf8(c.text));
    }
}

TEST(CutText, TwoSignificantDigitsAndAPowerOfTen)
{
    // 9.96e-3 rounds to 1,0 and carries into the exponent, giving 1,0·10⁻². 0.25 and 1.0 print as
    // plain decimals, 1.0 with two places, and both 0 and −1e-17 print as a bare 0.
    const std::pair<double, const char *> cases[] = {
        {4.0e-4, "4,0·10⁻⁴"},
        {4.04e-3, "4,0·10⁻³"},
        {9.96e-3, "1,0·10⁻²"},
        {1.23e-12, "1,2·10⁻¹²"},
        {0.25, "0,25"},
        {1.0, "1,00"},
        {0.0, "0"},
        {-1e-17, "0"},
    };
    for (const auto &[q, text] : cases)
        EXPECT_EQ(cutText(q, ','), QString::fromUtf8(text)) << q;
}

// Ten stations in the view at the window's smallest size: every number of
// either form stays inside its column; a power of ten too wide to share the
// line with its digits goes below them.
TEST(PairMatrix, EveryNumberOfTenStationsFitsItsCell)
{
    // Every pair is joined with p = 1 − 2.5e-6, and the diagonal is zero. Pair 1-6 gets a cut of
    // 1.4e-11, whose exponent is two digits wide, and pair 3-4 a cut of 4.04e-3.
    std::vector<std::vector<double>> p(10, std::vector<double>(10, 1.0 - 2.5e-6));
    for (std::size_t i = 0; i < 10; ++i)
        p[i][i] = 0.0;
    p[0][5] = p[5][0] = 1.0 - 1.4e-11;
    p[2][3] = p[3][2] = 1.0 - 4.04e-3;
    for (const PairForm form : {PairForm::Cut, PairForm::Joined}) {
        const std::vector<PaintedText> lines = paintedTextBoxes(
            [&](QPainter &painter, const QRectF &area) {
                paintPairMatrix(painter, area, p, 2, form, ',');
            },
            QSizeF(770, 464));
        // The column pitch, from the top row's headers "1" and "2".
        const auto header = [&](const QString &text) {
            // Starts below any real box, so the first matching text replaces it; the topmost 1 and
            // 2 are the column headers. If a header is not found, its centre x is 0 and the pitch
            // check fails.
            QRectF top(0, 1e9, 0, 0);
            for (const PaintedText &line : lines)
                if (line.text == text && line.box.top() < top.top())
                    top = line.box;
            return top;
        };
        const double pitch =
            header(QStringLiteral("2")).center().x() - header(QStringLiteral("1")).center().x();
        ASSERT_GT(pitch, 20.0);
        QStringList numbers;
        for (const PaintedText &line : lines) {
            // Texts containing any letter, the heading among them, are not numbers and are
            // skipped.
            if (std::any_of(line.text.begin(), line.text.end(),
                            [](QChar c) { return c.isLetter(); }))
                continue;
            numbers << line.text;
            // Leaves two pixels of room between neighbouring columns.
            EXPECT_LE(line.box.width(), pitch - 2.0) << line.text.toStdString();
        }
        if (form == PairForm::Cut) {
            // The cut 1.4e-11 is split: the mantissa 1,4· sits on one line and 10⁻¹¹ below it.
            EXPECT_TRUE(numbers.contains(QStringLiteral("1,4·")))
                << numbers.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(numbers.contains(QStringLiteral("10⁻¹¹")));
            // 4.04e-3 may fit on one line or be split.
            EXPECT_TRUE(numbers.contains(QStringLiteral("4,0·10⁻³")) ||
                        numbers.contains(QStringLiteral("4,0·")));
        } else {
            // 1 − 4.04e-3 = 0.99596, shown as 0,996.
            EXPECT_TRUE(numbers.contains(QStringLiteral("0,996")));
        }
    }
}

TEST(PairMatrix, TheHeadingNamesThePairMostLikelyToBeCut)
{
    // Builds a symmetric three-station matrix from the three pair cuts q, with p = 1 − q off the
    // diagonal.
    const auto matrix = [](double q12, double q13, double q23) {
        return std::vector<std::vector<double>>{
            {0.0, 1.0 - q12, 1.0 - q13}, {1.0 - q12, 0.0, 1.0 - q23}, {1.0 - q13, 1.0 - q23, 0.0}};
    };
    // The one-in-N figure is 1/q to two significant digits: 1/3.0e-2 ≈ 33, 1/7.9e-4 ≈ 1266 gives 1
    // 300, and 1/4.0e-5 gives 25 000. The plain decimal after это appears only alongside the
    // power-of-ten form.
    const struct
    {
        std::vector<std::vector<double>> p;
        const char *text;
    } cases[] = {
        {matrix(7.9e-4, 8.9e-4, 3.0e-2),
         "Чаще всех рвётся пара 2–3: 3,0·10⁻² — это 0,030, примерно 1 раз из 33."},
        {matrix(7.9e-4, 1e-6, 4.0e-4),
         "Чаще всех рвётся пара 1–2: 7,9·10⁻⁴ — это 0,00079, примерно 1 раз из 1 300."},
        {matrix(0.25, 0.1, 0.0), "Чаще всех рвётся пара 1–2: 0,25, примерно 1 раз из 4."},
        {matrix(4.0e-5, 0.0, 0.0),
         "Чаще всех рвётся пара 1–2: 4,0·10⁻⁵ — это 0,000040, примерно 1 раз из 25 000."},
        {matrix(0.0, 1e-17, 0.0), "Ни одна пара не рвётся."},
        // Equal but for the last bits of the sums: named together.
        {matrix(0.25, 0.25 * (1.0 + 1e-12), 0.1),
         "Чаще всех рвутся пары 1–2 и 1–3 (поровну: 0,25, примерно 1 раз из 4)."},
        {matrix(3.0e-2, 1.0e-3, 3.0e-2 - 1e-14),
         "Чаще всех рвутся пары 1–2 и 2–3 (поровну: 3,0·10⁻² — это 0,030, примерно 1 раз из "
         "33)."},
        // Apart by more than noise, though the cells read alike: one alone.
        {matrix(0.25, 0.2500001, 0.1), "Чаще всех рвётся пара 1–3: 0,25, примерно 1 раз из 4."},
    };
    // In the 1e-17 case, 1.0 − 1e-17 equals 1.0 in double, so no pair has any cut at all.
    for (const auto &c : cases)
        EXPECT_EQ(mostCutPairText(c.p, ','), QString::fromUtf8(c.text));
    // Ten pairs alike: the first three, then how many more.
    std::vector<std::vector<double>> five(5, std::vector<double>(5, 1.0 - 3.0e-2));
    EXPECT_EQ(mostCutPairText(five, ','),
              QStringLiteral("Чаще всех рвутся пары 1–2, 1–3, 1–4 и ещё 7 (поровну: 3,0·10⁻² — "
                             "это 0,030, примерно 1 раз из 33)."));
    // The heading of the cut form says it; the joined form's does not.
    const auto texts = [&](PairForm form) {
        return paintedTexts(
                   [&](QPainter &painter, const QRectF &area) {
                       // Uses cases[0], where 2-3 is the pair cut most often.
                       paintPairMatrix(painter, area, cases[0].p, 2, form, ',');
                   },
                   QSizeF(770, 464))
            .join(QLatin1Char(' '));
    };
    EXPECT_TRUE(texts(PairForm::Cut).contains(QStringLiteral("пара 2–3: 3,0·10⁻²")))
        << texts(PairForm::Cut).toStdString();
    EXPECT_FALSE(texts(PairForm::Joined).contains(QStringLiteral("Чаще всех")));
}

TEST(PairMatrix, TheCutFormTellsAPairTenTimesLessLikelyToBeCut)
{
    // At 0,95 the pairs read 0,999 and 1,000 as p, alike in green.
    const double rare = 4.0e-4;
    const double often = 4.0e-3;
    // Pair 2-3 has p = 1, a cut of 0.
    const std::vector<std::vector<double>> p = {
        {0.0, 1.0 - rare, 1.0 - often}, {1.0 - rare, 0.0, 1.0}, {1.0 - often, 1.0, 0.0}};
    EXPECT_EQ(tellingPairForm(p), PairForm::Cut);
    const auto textsOf = [&](PairForm form) {
        return paintedTexts(
            [&](QPainter &painter, const QRectF &area) {
                paintPairMatrix(painter, area, p, 2, form, ',');
            },
            QSizeF(500, 500));
    };
    const QStringList cut = textsOf(PairForm::Cut);
    // Each value appears twice, once per mirrored cell. The 0 belongs to pair 2-3, and no diagonal
    // cell reads 0.
    for (const char *cell : {"4,0·10⁻⁴", "4,0·10⁻³", "0"})
        EXPECT_EQ(cut.count(QString::fromUtf8(cell)), 2)
            << cell << cut.join(QLatin1Char('|')).toStdString();
    const QStringList joined = textsOf(PairForm::Joined);
    // In the joined form, 1 − 4e-4 = 0.9996 rounds to 1,000, like pair 2-3 with p = 1, giving four
    // cells. Only the cut form tells the rare cut from none.
    EXPECT_EQ(joined.count(QStringLiteral("1,000")), 4)
        << joined.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(joined.count(QStringLiteral("0,996")), 2)
        << joined.join(QLatin1Char('|')).toStdString();

    // Colours a tenfold apart differ by a sixth of the scale, and likelier
    // cuts are redder.
    const float hueRare = cutColour(rare).hueF();
    const float hueOften = cutColour(often).hueF();
    EXPECT_GT(hueRare - hueOften, 0.05f);
    // pairColour gives the two p values hues within 0.01 of each other, so colour alone cannot
    // separate them in the joined form.
    EXPECT_GT(pairColour(1.0 - rare).hueF() - pairColour(1.0 - often).hueF(), -0.01f);
    EXPECT_LT(pairColour(1.0 - rare).hueF() - pairColour(1.0 - often).hueF(), 0.01f);
    // A cut of 0 is green (hue 1/3) and a cut of 1 is red (hue 0).
    EXPECT_NEAR(cutColour(0.0).hueF(), 1.0 / 3.0, 0.01);
    EXPECT_NEAR(cutColour(1.0).hueF(), 0.0, 0.01);

    // The cells are filled with those colours.
    QImage image(500, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPairMatrix(painter, QRectF(image.rect()), p, 2, PairForm::Cut, ',');
    }
    // Counts pixels exactly in each cut colour. Two cells per value must together cover more than
    // 2000 pixels.
    int rareCells = 0;
    int oftenCells = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            rareCells += image.pixel(x, y) == cutColour(rare).rgb();
            oftenCells += image.pixel(x, y) == cutColour(often).rgb();
        }
    EXPECT_GT(rareCells, 2000);
    EXPECT_GT(oftenCells, 2000);
}

TEST(PairMatrix, TheJoinedFormTellsWhenPairsAreLikelyToBeCut)
{
    // One pair with a cut of 0.5, a matrix of zeros, and a single station with no pair at all.
    const std::vector<std::vector<double>> some = {{0.0, 0.5}, {0.5, 0.0}};
    const std::vector<std::vector<double>> none(3, std::vector<double>(3, 0.0));
    EXPECT_EQ(tellingPairForm(some), PairForm::Joined);
    EXPECT_EQ(tellingPairForm(none), PairForm::Joined);
    EXPECT_EQ(tellingPairForm({{0.0}}), PairForm::Joined);
}

} // namespace
} // namespace netrel
