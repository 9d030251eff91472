#include "windowfixture.h"

#include "widgets/drawresultchart.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <functional>
#include <memory>

namespace netrel::testing {
namespace {

using namespace Qt::StringLiterals;

using WorkWindowFields = WindowFixture;

// About 20,000 characters of a copied page: Cyrillic, Latin, blanks, line
// breaks and signs, with a digit now and then.
QString mixedPage(const QString &digitsEvery)
{
    QString page;
    int k = 0;
    while (page.size() < 20000) {
        page += u"Ранг пути; rank, испытания — %\n\t"_s;
        if (++k % 10 == 0)
            page += digitsEvery;
    }
    return page;
}

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

// The filter on every field: each typed non-digit goes with one message, a
// paste with one message however many non-digits it brings, and the caret
// ends up after the text.
TEST_F(WorkWindowFields, DigitFilterRemovesNonDigitsWithOneMessagePerChange)
{
    form4->show();
    const struct
    {
        QLineEdit *edit;
        QString typed;
        bool paste;
        QString expected;
        int messages;
    } cases[] = {
        {work<QLineEdit>("Edit1"), u"9a"_s, false, u"9"_s, 1},
        {work<QLineEdit>("Edit3"), u"1a2b"_s, true, u"12"_s, 1},
        {work<QLineEdit>("Edit1"), u"1a2b"_s, false, u"12"_s, 2},
        {work<QLineEdit>("Edit2"), u"-1"_s, true, u"1"_s, 1},
        {work<QLineEdit>("Edit1"), u"0123"_s, false, u"0123"_s, 0},
        {work<QLineEdit>("Edit3"), u"x y"_s, true, QString(), 1},
    };
    for (const auto &c : cases) {
        c.edit->clear();
        dialogs.clear();
        if (c.paste) {
            QApplication::clipboard()->setText(c.typed);
            c.edit->paste();
        } else {
            QTest::keyClicks(c.edit, c.typed);
        }
        EXPECT_EQ(c.edit->text(), c.expected) << c.typed.toStdString();
        EXPECT_EQ(c.edit->cursorPosition(), c.expected.size()) << c.typed.toStdString();
        EXPECT_EQ(messages(), QStringList(QList<QString>(c.messages, NotDigit)))
            << c.typed.toStdString();
    }
}

// Pressed Ctrl+V as a student would: one message for the whole paste, the
// digits kept in their order, the caret after them.
TEST_F(WorkWindowFields, APastedPageBringsOneMessageAndKeepsItsDigits)
{
    form4->show();
    for (const char *name : {"Edit1", "Edit3", "Edit2"}) {
        auto *field = work<QLineEdit>(name);
        field->clear();
        dialogs.clear();
        const QString page = mixedPage(u"7"_s);
        QApplication::clipboard()->setText(page);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);

        const QString expected = digitsOf(page);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(field->text(), expected) << name;
        EXPECT_EQ(field->cursorPosition(), expected.size()) << name;
        EXPECT_EQ(messages(), QStringList{NotDigit}) << name;

        // A typed letter after it still brings its own single message.
        dialogs.clear();
        QTest::keyClicks(field, u"x"_s);
        EXPECT_EQ(field->text(), expected) << name;
        EXPECT_EQ(messages(), QStringList{NotDigit}) << name;
    }
}

// What the fields keep after a paste is calculated as if it had been typed:
// short numbers as they are, long ones by the usual defaults and the rank
// limit's message.
TEST_F(WorkWindowFields, CalculationTakesThePastedDigitsLikeTypedOnes)
{
    makeNetwork(1, {{100, 100}, {300, 120}, {200, 300}}, {{1, 2}, {2, 3}, {1, 3}});
    form4->show();
    const struct
    {
        const char *label;
        QString coefficientPage, trialsPage, rankPage;
        QStringList messages;
        double q;
        int K, R;
    } cases[] = {
        // One digit each time: "9" / "4" / "2" once the letters are gone.
        {"short",
         mixedPage(QString()) + u"9"_s,
         mixedPage(QString()) + u"4"_s,
         mixedPage(QString()) + u"2"_s,
         {},
         0.9,
         4,
         2},
        // Hundreds of digits: the coefficient and trials defaults, the rank's
        // limit with its message.
        {"long",
         mixedPage(u"7"_s),
         mixedPage(u"3"_s),
         mixedPage(u"1"_s),
         {u"Максимальный ранг не может превышать n-1, т.е. 2"_s},
         0.5,
         250,
         2},
    };
    for (const auto &c : cases) {
        clearSeries(store, 1);
        const struct
        {
            const char *name;
            const QString &text;
        } pastes[] = {{"Edit1", c.coefficientPage}, {"Edit3", c.trialsPage}, {"Edit2", c.rankPage}};
        for (const auto &paste : pastes) {
            auto *field = work<QLineEdit>(paste.name);
            field->clear();
            QApplication::clipboard()->setText(paste.text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        dialogs.clear();
        QTest::mouseClick(work<QPushButton>("BitBtn2"), Qt::LeftButton);
        EXPECT_EQ(messages(), c.messages) << c.label;
        EXPECT_TRUE(errors().isEmpty()) << c.label;
        EXPECT_EQ(store.TrialCount[1], c.K) << c.label;
        EXPECT_EQ(store.PathRank[1], c.R) << c.label;
        EXPECT_DOUBLE_EQ(store.LastCalculation[1].coefficient, c.q) << c.label;
    }
}

// Whenever a series is cleared, the chart and the comparison show it at
// once, so the screen, Ctrl+S and Ctrl+P hold the same points.
TEST_F(WorkWindowFields, AClearedSeriesLeavesTheChartAndTheComparisonAtOnce)
{
    makeNetwork(1, {{100, 100}, {400, 100}, {400, 400}}, {{1, 2}, {2, 3}});
    const auto chartOf = [](const ExperimentStore &s) {
        TransparentImage image;
        image.setAutoSize(false);
        DrawResultChart(image, s, 1);
        return image.picture();
    };
    const struct
    {
        const char *how;
        std::function<void()> clear;
    } ways[] = {
        {"the editor opened",
         [this] { QTest::mouseClick(work<QPushButton>("BitBtn1"), Qt::LeftButton); }},
        {"a key in the rank field",
         [this] { QTest::keyClick(work<QLineEdit>("Edit2"), Qt::Key_2); }},
    };
    for (const auto &way : ways) {
        for (const char *coefficient : {"5", "6", "7", "8", "9", "95"})
            calculate(QString::fromLatin1(coefficient), u"20"_s, u"2"_s);
        ASSERT_EQ(store.PointCount[1], 6);
        form7->showExperiments();
        const QImage withCurves = work<TransparentImage>("Image11")->picture();
        auto cleared = std::make_unique<ExperimentStore>(store);
        clearSeries(*cleared, 1);
        const QImage empty = chartOf(*cleared);
        ASSERT_NE(withCurves, empty);
        ASSERT_EQ(comparison<TransparentImage>("Image", 1)->picture(), withCurves);

        way.clear();
        EXPECT_EQ(store.PointCount[1], 0) << way.how;
        EXPECT_EQ(work<TransparentImage>("Image11")->picture(), empty) << way.how;
        EXPECT_EQ(comparison<TransparentImage>("Image", 1)->picture(), empty) << way.how;
        EXPECT_TRUE(errors().isEmpty()) << way.how;
        form5->hide();
    }
}

// A field as X11's line edit behaves: it claims Ctrl+E (end of line) and
// any other key it is asked about before a shortcut may take it. Qt's
// offscreen platform has no such binding of its own.
class GreedyField final : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return false;
    }
};

// The window's commands win over the text fields' own keys.
TEST_F(WorkWindowFields, WindowCommandsWorkWithTheFocusInEveryField)
{
    GreedyField greedy;
    for (const char *name : {"Edit1", "Edit3", "Edit2"})
        work<QLineEdit>(name)->installEventFilter(&greedy);
    form4->show();
    form4->activateWindow();
    QTRY_VERIFY(form4->isActiveWindow());
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_S),
          QKeySequence(Qt::CTRL | Qt::Key_O), QKeySequence(Qt::CTRL | Qt::Key_P)}) {
        QAction *command = nullptr;
        for (QAction *action : form4->actions())
            if (action->shortcut() == keys)
                command = action;
        ASSERT_NE(command, nullptr) << keys.toString().toStdString();
        for (const char *name : {"Edit1", "Edit3", "Edit2"}) {
            auto *field = work<QLineEdit>(name);
            field->setText(u"12"_s);
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
            int fired = 0;
            const auto connection =
                QObject::connect(command, &QAction::triggered, [&fired] { ++fired; });
            // Asked as the platform asks before a key press: the field must not
            // claim it.
            QKeyEvent ask(QEvent::ShortcutOverride, keys[0].key(), keys[0].keyboardModifiers());
            ask.setAccepted(false);
            QCoreApplication::sendEvent(field, &ask);
            EXPECT_FALSE(ask.isAccepted()) << name << " " << keys.toString().toStdString();
            // And pressed: the command runs once.
            QTest::keyClick(field, keys[0].key(), keys[0].keyboardModifiers());
            EXPECT_EQ(fired, 1) << name << " " << keys.toString().toStdString();
            QObject::disconnect(connection);
            // The field's text is left alone.
            EXPECT_EQ(field->text(), u"12"_s) << name;
        }
    }
    // Other keys still go to the field first.
    auto *field = work<QLineEdit>("Edit1");
    field->setFocus();
    QKeyEvent ask(QEvent::ShortcutOverride, Qt::Key_Home, Qt::NoModifier);
    ask.setAccepted(false);
    QCoreApplication::sendEvent(field, &ask);
    EXPECT_TRUE(ask.isAccepted());
}

} // namespace
} // namespace netrel::testing
