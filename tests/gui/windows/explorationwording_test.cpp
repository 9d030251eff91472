// The exploration window's words: Russian counts after a number, and the
// letters of its small texts as they reach the screen.
#include "explorationfixture.h"

#include "calc/calculation.h"
#include "paintedtext.h"
#include "widgets/paintedview.h"
#include "windows/explorationwindow.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <climits>

namespace netrel::testing {
namespace {

constexpr int Patience = ExplorationPatience;

class ExplorationWording : public ExplorationFixture
{
protected:
    void open() const
    {
        QTest::mouseClick(work<QPushButton>("BitBtn4"), Qt::LeftButton);
        ASSERT_TRUE(form8->isVisible());
        ASSERT_TRUE(dialogs.calls().empty());
    }
};

TEST_F(ExplorationWording, TrialsCountedInTheMeansAndTheEstimate)
{
    makeNetwork(1, {{100, 100}, {400, 80}, {600, 250}, {400, 450}},
                {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
    const struct
    {
        int trials;
        const char *means;    // "Средние числа связанных пар за ..."
        const char *estimate; // "После ..."
    } cases[] = {
        {1, "1 испытание", "1 испытания"},    {2, "2 испытания", "2 испытаний"},
        {5, "5 испытаний", "5 испытаний"},    {11, "11 испытаний", "11 испытаний"},
        {21, "21 испытание", "21 испытания"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trials);
        calculate(QStringLiteral("9"), QString::number(c.trials), QStringLiteral("2"));
        open();
        // The last trial, reached button by button.
        for (int k = 1; k < c.trials; ++k)
            QTest::mouseClick(explore<QPushButton>("NextTrial"), Qt::LeftButton);
        ASSERT_EQ(form8->trial(), c.trials);
        const QString means = explore<QLabel>("Means")->text();
        EXPECT_TRUE(means.startsWith(
            QStringLiteral("Средние числа связанных пар за %1:").arg(QString::fromUtf8(c.means))))
            << means.toStdString();

        const PaintedView *view = explore<PaintedView>("Estimate");
        QTRY_VERIFY_WITH_TIMEOUT(view->hasDrawing(), Patience);
        const QString estimate =
            paintedTexts(view->paintFunction(), QSizeF(view->size())).join(QLatin1Char(' '));
        EXPECT_TRUE(estimate.contains(
            QStringLiteral("После %1 (ранг 2)").arg(QString::fromUtf8(c.estimate))))
            << estimate.toStdString();
        form8->close();
    }
}

TEST_F(ExplorationWording, StationsCountedInTheRankNote)
{
    const struct
    {
        std::initializer_list<QPoint> stations;
        const char *words;
    } cases[] = {
        {{{100, 100}, {300, 100}}, "допускают 2 станции"},
        {{{100, 100}, {300, 100}, {500, 100}, {500, 300}, {100, 300}}, "допускают 5 станций"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words);
        makeNetwork(1, c.stations, {{1, 2}});
        // A rank the work window would lower, as an opened work may hold it.
        RunCalculation(store, 1, 0.9, 20, 9, form4->random());
        open();
        const QString note = explore<QLabel>("Note")->text();
        EXPECT_TRUE(note.contains(QString::fromUtf8(c.words))) << note.toStdString();
        form8->close();
    }
}

// Where `image` has ink: anything clearly darker than the white ground.
bool ink(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 224;
}

// Checks a picture of the text "е ё": the second letter has ink above the
// first one's top (the x-height), in at least two columns: its dots.
void expectDotsOverYo(const QImage &image, const std::string &what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(image.devicePixelRatio(), 1.0);
    // The letters are the runs of columns with ink.
    std::vector<std::pair<int, int>> letters;
    for (int x = 0; x < image.width(); ++x) {
        bool any = false;
        for (int y = 0; y < image.height() && !any; ++y)
            any = ink(image, x, y);
        if (!any)
            continue;
        if (letters.empty() || letters.back().second != x - 1)
            letters.push_back({x, x});
        else
            letters.back().second = x;
    }
    ASSERT_EQ(letters.size(), 2U);
    const auto top = [&](std::pair<int, int> letter, int below) {
        int found = INT_MAX;
        int columns = 0;
        for (int x = letter.first; x <= letter.second; ++x) {
            bool inColumn = false;
            for (int y = 0; y < below; ++y) {
                if (ink(image, x, y)) {
                    found = std::min(found, y);
                    inColumn = true;
                }
            }
            columns += inColumn ? 1 : 0;
        }
        return std::pair{found, columns};
    };
    const int xHeight = top(letters[0], image.height()).first;
    ASSERT_LT(xHeight, image.height());
    const auto [dotsTop, dotColumns] = top(letters[1], xHeight);
    EXPECT_LT(dotsTop, xHeight);
    EXPECT_GE(dotColumns, 2);
}

TEST_F(ExplorationWording, TheDotsOfYoShowAtAHundredPercent)
{
    const QString text = QStringLiteral("е ё");
    form8->show();
    // The painted views write with their own font at 11 and 12 pixels.
    auto *view = explore<PaintedView>("Importance");
    for (int size : {11, 12}) {
        view->setPaint(
            [size, &text](QPainter &painter, const QRectF &) {
                QFont font = painter.font();
                font.setPixelSize(size);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(QPointF(10.0, 30.0), text);
            },
            text);
        expectDotsOverYo(view->grab(QRect(0, 0, 80, 40)).toImage(),
                         std::to_string(size) + " pixels");
    }
    // The line a view shows instead of a drawing, and the window's labels.
    view->setMessage(text);
    const QRect middle(view->width() / 2 - 40, view->height() / 2 - 20, 80, 40);
    expectDotsOverYo(view->grab(middle).toImage(), "message");
    auto *note = explore<QLabel>("Note");
    note->setText(text);
    expectDotsOverYo(note->grab(QRect(0, 0, 80, note->height())).toImage(), "label");
}

} // namespace
} // namespace netrel::testing
