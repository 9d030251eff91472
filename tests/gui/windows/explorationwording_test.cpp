// The exploration window's words: Russian counts after a number.
#include "windowfixture.h"

#include "calc/calculation.h"
#include "paintedtext.h"
#include "widgets/paintedview.h"
#include "windows/explorationwindow.h"

#include <QLabel>
#include <QPushButton>

namespace netrel::testing {
namespace {

constexpr int Patience = 60000; // ms; background counts under sanitizers

class ExplorationWording : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        form8 = std::make_unique<ExplorationWindow>(store, windows, ',', dialogs);
        windows.explorationWindow = form8.get();
    }
    void TearDown() override
    {
        windows.explorationWindow = nullptr;
        form8.reset();
        WindowFixture::TearDown();
    }

    template <typename T> T *explore(const char *name) const { return control<T>(*form8, name); }

    void open() const
    {
        QTest::mouseClick(work<QPushButton>("BitBtn4"), Qt::LeftButton);
        ASSERT_TRUE(form8->isVisible());
        ASSERT_TRUE(dialogs.calls().empty());
    }

    std::unique_ptr<ExplorationWindow> form8;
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

} // namespace
} // namespace netrel::testing
