/*
 * Each step draws a number below 1000 and hands it to one of a dozen event makers, which act on a
 * window through its named controls and return a line saying what they did. An event maker whose
 * window is hidden falls back to goSomewhere, and restart takes over when no window is visible.
 * All choices come from one seeded generator, so a seed replays its run. After each event, step
 * delivers posted events, closes any open popup and updates the reach counters.
 */
#include "randomdriver.h"
#include "randomtexts.h"

#include "app/program.h"
#include "controls.h"
#include "model/experimentstore.h"
#include "ui/guard.h"
#include "ui/picturebutton.h"
#include "widgets/menulabel.h"
#include "widgets/planview.h"
#include "widgets/wrapcheckbox.h"
#include "windows/aboutwindow.h"
#include "windows/comparisonwindow.h"
#include "windows/editorwindow.h"
#include "windows/hintwindow.h"
#include "windows/mainwindow.h"
#include "windows/quizwindow.h"
#include "windows/workwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>

namespace netrel {

namespace {} // namespace

RandomDriver::RandomDriver(Program &program, std::uint32_t seed, QString dataFolder,
                           QString emptyFolder)
    : m_program(program), m_random(seed), m_dataFolder(std::move(dataFolder)),
      m_emptyFolder(std::move(emptyFolder))
{}

// The windows are checked in a fixed order, so pick, indexing into the result, makes the same
// choice for the same seed.
QList<Form *> RandomDriver::visibleForms() const
{
    const WindowTable &f = m_program.windows();
    QList<Form *> windows;
    for (Form *form : std::array<Form *, 7>{f.mainWindow, f.quizWindow, f.aboutWindow, f.workWindow,
                                            f.editorWindow, f.hintWindow, f.comparisonWindow}) {
        if (form != nullptr && form->isVisible())
            windows.push_back(form);
    }
    return windows;
}

// Each digit is drawn separately, so leading zeros occur; for example, three digits might give
// "047", and zero digits give an empty string.
QString RandomDriver::numberText(int digits)
{
    QString text;
    for (int i = 0; i < digits; ++i)
        text += QChar(u'0' + below(10));
    return text;
}

// Four equally likely kinds: a listed awkward text, one to three digits, zero to twenty-four
// digits (past any 32-bit integer), or zero to eleven characters from alphabet().
QString RandomDriver::randomText()
{
    switch (below(4)) {
    case 0:
        return pick(awkwardTexts());
    case 1:
        return numberText(1 + below(3));
    case 2:
        return numberText(below(25));
    default: {
        QString text;
        const int length = below(12);
        for (int i = 0; i < length; ++i)
            text += alphabet().at(below(int(alphabet().size())));
        return text;
    }
    }
}

// The max with 1 keeps below from taking a modulo by zero, so a widget of zero width or height is
// pressed at 0 on that axis.
QPoint RandomDriver::pointIn(const QWidget *widget)
{
    const int w = std::max(1, widget->width());
    const int h = std::max(1, widget->height());
    return {below(w), below(h)};
}

// A missing, hidden or disabled widget gets a description instead of a click, so callers may pass
// any looked-up control. An 80 by 30 button is clicked at 40,15.
QString RandomDriver::click(QWidget *widget, const QString &name)
{
    if (widget == nullptr || !widget->isVisible() || !widget->isEnabled())
        return name + QStringLiteral(" not available");
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      QPoint(widget->width() / 2, widget->height() / 2));
    return QStringLiteral("click ") + name;
}

// --- Events ------------------------------------------------------------------

QString RandomDriver::clickAnywhere()
{
    const QList<Form *> windows = visibleForms();
    Form *form = pick(windows);
    // The window itself is always a candidate, so the list is never empty even when every child is
    // skipped. Like every pick over visibleForms, this needs a visible window, which step checks
    // first.
    QList<QWidget *> targets{form};
    for (QWidget *child : form->findChildren<QWidget *>()) {
        if (!child->isVisible() || !child->isEnabled())
            continue;
        // A combo box opens its list; that is chosen through chooseInCombo.
        if (qobject_cast<QComboBox *>(child) != nullptr)
            continue;
        // The plan's own pictures move with the timers; presses on the plan
        // go to the panel itself.
        bool onPlan = false;
        // Every ancestor is walked, so a child nested at any depth under a PlanView is skipped.
        for (QWidget *up = child->parentWidget(); up != nullptr; up = up->parentWidget())
            onPlan = onPlan || qobject_cast<PlanView *>(up) != nullptr;
        if (!onPlan)
            targets.push_back(child);
    }
    QWidget *target = pick(targets);
    const QPoint at = pointIn(target);
    // Rolls 0–74 give left, 75–92 right and 93–99 middle: 75, 18 and 7 percent.
    const int roll = below(100);
    const Qt::MouseButton button =
        roll < 75 ? Qt::LeftButton : (roll < 93 ? Qt::RightButton : Qt::MiddleButton);
    const QString what = QStringLiteral("%1 at %2,%3 of %4")
                             .arg(button == Qt::LeftButton    ? QStringLiteral("left")
                                  : button == Qt::RightButton ? QStringLiteral("right")
                                                              : QStringLiteral("middle"))
                             .arg(at.x())
                             .arg(at.y())
                             .arg(nameOf(target));
    // One press in ten is a double click. Otherwise, a button target is activated through click()
    // three times in ten, which fires it with no mouse position at all.
    if (chance(10)) {
        QTest::mouseDClick(target, button, {}, at);
        return QStringLiteral("double ") + what;
    }
    if (auto *button2 = qobject_cast<QAbstractButton *>(target); button2 != nullptr && chance(30)) {
        button2->click();
        return QStringLiteral("click() ") + nameOf(target);
    }
    QTest::mouseClick(target, button, {}, at);
    return QStringLiteral("click ") + what;
}

QString RandomDriver::pressOnPlan()
{
    EditorWindow *editor = m_program.windows().editorWindow;
    if (editor == nullptr || !editor->isVisible())
        return goSomewhere();
    ++m_reach.editorEvents;
    const ExperimentStore &store = m_program.store();
    const int e = store.CurrentExperiment;
    const int n = store.StationCount[e];
    PlanView *plan = testing::control<PlanView>(editor, "Panel1");

    // Eight events in a hundred work the editor's controls instead of the plan. Cases 0 and 6 both
    // choose link mode, giving it two chances in seven.
    if (chance(8)) {
        // The mode buttons, the hint box, the copy command and "Завершить".
        QComboBox *source = testing::control<QComboBox>(editor, "ComboBox1");
        switch (below(7)) {
        case 0:
        case 6:
            testing::control<QRadioButton>(editor, "RadioButton2")->click();
            return QStringLiteral("editor: link mode");
        case 1:
            testing::control<QRadioButton>(editor, "RadioButton1")->click();
            return QStringLiteral("editor: station mode");
        case 2:
            testing::control<QCheckBox>(editor, "CheckBox1")->click();
            return QStringLiteral("editor: hint box");
        case 3:
            // The index is set before the press, so the description names the entry selected when
            // the button is clicked.
            source->setCurrentIndex(below(4));
            return click(testing::control<QPushButton>(editor, "Button2"),
                         QStringLiteral("editor \"Копировать\" from ") + source->currentText());
        case 4:
            return click(testing::control<QPushButton>(editor, "Button1"),
                         QStringLiteral("editor \"Завершить\""));
        default:
            return typeInto(source->lineEdit());
        }
    }

    QPoint at;
    // Link mode wants presses on the stations themselves.
    const int spread = store.EditorMode ? 20 : 12;
    // k runs from 1 to n. With EditorMode set (logged as "station" mode), 55 percent of presses
    // land within 20 pixels of a station; otherwise 85 percent land within 12. For example, a
    // station at 100,200 with spread 12 gives x in 88..112 and y in 188..212.
    if (n > 0 && chance(store.EditorMode ? 55 : 85)) {
        const int k = 1 + below(n);
        at = QPoint(store.StationX[e][k] + below(2 * spread + 1) - spread,
                    store.StationY[e][k] + below(2 * spread + 1) - spread);
        // Clamping keeps a press near a station on the border inside the panel; for example, an x
        // of -5 becomes 0.
        at.setX(std::clamp(at.x(), 0, plan->width() - 1));
        at.setY(std::clamp(at.y(), 0, plan->height() - 1));
    } else if (chance(5)) {
        // The edges of the plan.
        at = QPoint(chance(50) ? 0 : plan->width() - 1, below(plan->height()));
    } else {
        at = pointIn(plan);
    }
    // 60 percent left, 35 right and 5 middle. Shift is held on 5 percent of presses, and 8 percent
    // become double clicks.
    const int roll = below(100);
    const Qt::MouseButton button =
        roll < 60 ? Qt::LeftButton : (roll < 95 ? Qt::RightButton : Qt::MiddleButton);
    const Qt::KeyboardModifiers modifiers = chance(5) ? Qt::ShiftModifier : Qt::NoModifier;
    const QString what =
        QStringLiteral("plan %1 at %2,%3 (%4 stations, %5 mode)")
            .arg(button == Qt::LeftButton    ? QStringLiteral("left")
                 : button == Qt::RightButton ? QStringLiteral("right")
                                             : QStringLiteral("middle"))
            .arg(at.x())
            .arg(at.y())
            .arg(n)
            .arg(store.EditorMode ? QStringLiteral("station") : QStringLiteral("link"));
    if (chance(8)) {
        QTest::mouseDClick(plan, button, modifiers, at);
        return QStringLiteral("double ") + what;
    }
    QTest::mouseClick(plan, button, modifiers, at);
    return what;
}

QString RandomDriver::goSomewhere()
{
    const WindowTable &f = m_program.windows();
    const QList<Form *> windows = visibleForms();
    Form *form = pick(windows);
    // The main window's states are tested in order: the start screen (Image2 shown), then the name
    // form (Edit1 shown), then the menu of labelled entries.
    if (form == f.mainWindow) {
        MainWindow *main = f.mainWindow;
        if (testing::control<QWidget>(main, "Image2")->isVisible())
            return click(testing::control<QWidget>(main, chance(90) ? "Image2" : "Image3"),
                         QStringLiteral("start screen button"));
        if (testing::control<QLineEdit>(main, "Edit1")->isVisible()) {
            // Three times in ten the fields keep whatever they held, and each filled field is left
            // empty one time in ten.
            if (chance(70)) {
                testing::control<QLineEdit>(main, "Edit1")
                    ->setText(chance(90) ? QStringLiteral("Иванов") : QString());
                testing::control<QLineEdit>(main, "Edit2")
                    ->setText(chance(90) ? QStringLiteral("ИС-21") : QString());
            }
            return click(testing::control<QWidget>(main, "Image7"),
                         QStringLiteral("\"Продолжить\""));
        }
        const int roll = below(100);
        // Rolls 0–54 pick entry 5, 55–74 entry 4, 75–97 one of entries 1 to 3, and 98–99 entry 6:
        // 55, 20, 23 and 2 percent.
        const int entry = roll < 55 ? 5 : roll < 75 ? 4 : roll < 98 ? 1 + below(3) : 6;
        const std::string name = "Label" + std::to_string(entry);
        return click(testing::control<MenuLabel>(main, name.c_str()),
                     QStringLiteral("menu entry %1").arg(entry));
    }
    if (form == f.aboutWindow)
        return click(testing::control<QWidget>(f.aboutWindow, chance(70) ? "Image1" : "Image2"),
                     QStringLiteral("about window button"));
    if (form == f.workWindow) {
        WorkWindow *work = f.workWindow;
        // 55 percent go to BitBtn1 and 15 percent to BitBtn3. The remaining 30 percent press one
        // of six matrix buttons, 5 percent each.
        const int roll = below(100);
        if (roll < 55)
            return click(testing::control<QPushButton>(work, "BitBtn1"),
                         QStringLiteral("\"Редактировать план сети\""));
        if (roll < 70)
            return click(testing::control<QPushButton>(work, "BitBtn3"),
                         QStringLiteral("\"Сравнение результатов\""));
        const std::array<const char *, 6> matrices{"Button4", "Button5", "Button6",
                                                   "Button1", "Button7", "Button8"};
        return click(
            testing::control<QPushButton>(work, matrices.at(static_cast<std::size_t>(below(6)))),
            QStringLiteral("matrix button"));
    }
    if (form == f.editorWindow)
        return pressOnPlan();
    if (form == f.comparisonWindow) {
        const std::array<const char *, 4> changes{"Button1", "Button2", "Button3", "Button4"};
        return click(testing::control<QPushButton>(f.comparisonWindow,
                                                   changes.at(static_cast<std::size_t>(below(4)))),
                     QStringLiteral("\"Изменить\""));
    }
    if (form == f.quizWindow) {
        // Check boxes 1 to 5 are pressed 60 percent of the time; otherwise Button1 is.
        if (chance(60))
            return click(testing::control<QWidget>(
                             f.quizWindow, ("CheckBox" + std::to_string(1 + below(5))).c_str()),
                         QStringLiteral("test answer"));
        return click(testing::control<QWidget>(f.quizWindow, "Button1"),
                     QStringLiteral("test button"));
    }
    if (form == f.hintWindow) {
        QTest::mouseMove(form, pointIn(form));
        return QStringLiteral("pointer over the hint window");
    }
    return clickAnywhere();
}

QString RandomDriver::calculate()
{
    WorkWindow *work = m_program.windows().workWindow;
    if (work == nullptr || !work->isVisible())
        return goSomewhere();
    QLineEdit *coefficient = testing::control<QLineEdit>(work, "Edit1");
    QLineEdit *trialsField = testing::control<QLineEdit>(work, "Edit3");
    QLineEdit *rank = testing::control<QLineEdit>(work, "Edit2");
    // Thirty percent of calculations reuse the previous texts. When filled, the coefficient has 1
    // to 5 digits, trials are 1–40 seven times in ten and otherwise 0–619, and rank is 0–11; each
    // field gets a random text instead one time in ten.
    if (chance(70)) {
        coefficient->setText(chance(90) ? numberText(1 + below(5)) : randomText());
        const int trials = chance(70) ? 1 + below(40) : below(620);
        trialsField->setText(chance(90) ? QString::number(trials) : randomText());
        rank->setText(chance(90) ? QString::number(below(12)) : randomText());
    }
    // The coefficient is logged after "0.", so a field holding 95 appears as 0.95.
    const QString inputs =
        QStringLiteral("0.%1, %2 trials, rank %3, %4 stations")
            .arg(coefficient->text(), trialsField->text(), rank->text())
            .arg(m_program.store().StationCount[m_program.store().CurrentExperiment]);
    // The attempt is counted even when the button is hidden or disabled and click only reports it.
    ++m_reach.calculations;
    return click(testing::control<QPushButton>(work, "BitBtn2"),
                 QStringLiteral("\"Расcчитать\" with ") + inputs);
}

QString RandomDriver::calculateMany()
{
    WorkWindow *work = m_program.windows().workWindow;
    if (work == nullptr || !work->isVisible())
        return goSomewhere();
    // Enough different coefficients to fill the series past its 100 points.
    QLineEdit *coefficient = testing::control<QLineEdit>(work, "Edit1");
    QLineEdit *rank = testing::control<QLineEdit>(work, "Edit2");
    testing::control<QLineEdit>(work, "Edit3")->setText(QStringLiteral("1"));
    rank->setText(QString::number(below(3)));
    // 95 to 109 presses. They go straight to BitBtn2 without the visibility check that click()
    // makes.
    const int count = 95 + below(15);
    for (int i = 0; i < count; ++i) {
        coefficient->setText(numberText(1 + below(5)));
        QTest::mouseClick(testing::control<QPushButton>(work, "BitBtn2"), Qt::LeftButton);
    }
    // step resets m_boxLimit to 200, so 100 presses raise the limit to 200 + 4 × 100 = 600 boxes.
    m_reach.calculations += count;
    // Each calculation may report its two pictures and the full series.
    m_boxLimit += 4 * count;
    return QStringLiteral("\"Расcчитать\" %1 times with 1 trial and rank %2")
        .arg(count)
        .arg(rank->text());
}

QString RandomDriver::activateWindow()
{
    Form *form = pick(visibleForms());
    form->activateWindow();
    return QStringLiteral("activate window \"%1\"").arg(form->windowTitle());
}

QString RandomDriver::closeWindow()
{
    Form *form = pick(visibleForms());
    // The title is read before closing, so the description does not depend on the window after
    // close.
    const QString title = form->windowTitle();
    form->close();
    return QStringLiteral("close window \"%1\"").arg(title);
}

QString RandomDriver::passOver()
{
    MainWindow *main = m_program.windows().mainWindow;
    if (main == nullptr || !testing::control<QGroupBox>(main, "GroupBox1")->isVisible())
        return goSomewhere();
    // Entries 1 to 6 are equally likely; half the time the label gets an enter event, otherwise a
    // leave event.
    const int n = 1 + below(6);
    const std::string name = "Label" + std::to_string(n);
    QWidget *label = testing::control<MenuLabel>(main, name.c_str());
    if (chance(50)) {
        const QPointF at(2, 2);
        // The point 2,2 of the label is given in label, main-window and screen coordinates, and
        // sendEvent delivers the event at once.
        QEnterEvent enter(at, label->mapTo(main, at), label->mapToGlobal(at));
        QApplication::sendEvent(label, &enter);
        return QStringLiteral("pointer enters menu entry %1").arg(n);
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    return QStringLiteral("pointer leaves menu entry %1").arg(n);
}

QString RandomDriver::switchFolder()
{
    // This changes the process's current directory, so relative paths opened afterwards resolve in
    // the newly chosen folder.
    m_inEmptyFolder = !m_inEmptyFolder;
    QDir::setCurrent(m_inEmptyFolder ? m_emptyFolder : m_dataFolder);
    return m_inEmptyFolder ? QStringLiteral("working folder without data files")
                           : QStringLiteral("working folder with the data files");
}

QString RandomDriver::restart()
{
    m_program.start();
    return QStringLiteral("no window left: start again");
}

void RandomDriver::tickTimers()
{
    const WindowTable &f = m_program.windows();
    // Each plan is refreshed whether or not its window is shown, inside guarded with that window's
    // own dialogs.
    if (f.workWindow != nullptr)
        guarded(f.workWindow->dialogs(), [&] { f.workWindow->refreshPlan(); });
    if (f.editorWindow != nullptr)
        guarded(f.editorWindow->dialogs(), [&] { f.editorWindow->refreshPlan(); });
}

void RandomDriver::noteReach()
{
    const ExperimentStore &store = m_program.store();
    // Experiments are indexed from 1 to ExperimentCount and stations from 1 to MaxStations. The
    // maxima are kept over the whole run and never lowered.
    for (int e = 1; e <= ExperimentCount; ++e) {
        m_reach.mostStations = std::max(m_reach.mostStations, int(store.StationCount[e]));
        m_reach.mostPoints = std::max(m_reach.mostPoints, int(store.PointCount[e]));
        int links = 0;
        for (int i = 1; i <= MaxStations; ++i) {
            // Only entries above the diagonal are summed, so a pair stored at both i,j and j,i
            // counts once.
            for (int j = i + 1; j <= MaxStations; ++j)
                links += store.AdjacencyMatrix[e][i][j];
        }
        m_reach.mostLinks = std::max(m_reach.mostLinks, links);
    }
}

QString RandomDriver::step()
{
    QString what;
    // The limit is reset before every event; only calculateMany raises it during its own step.
    m_boxLimit = 200;
    if (visibleForms().isEmpty()) {
        what = restart();
    } else {
        // Bands: folder switch 0–2 (0–29 while in the empty folder, taken from the plan's band),
        // plan presses to 319, clicks 320–519, typing 520–679, combo 680–719, menu moves 720–829,
        // calculation 830–899, close 900–919, pointer 920–949, activation 950–969, many
        // calculations 970–971, timers 972–989, wait 990–999. Leaving the empty folder is ten
        // times likelier than entering it: about one step in 33 against one in 333.
        const int roll = below(1000);
        const bool away = m_inEmptyFolder;
        if (roll < (away ? 30 : 3))
            what = switchFolder();
        else if (roll < 320)
            what = pressOnPlan();
        else if (roll < 520)
            what = clickAnywhere();
        else if (roll < 680)
            what = typeIntoField();
        else if (roll < 720)
            what = chooseInCombo();
        else if (roll < 830)
            what = goSomewhere();
        else if (roll < 900)
            what = calculate();
        else if (roll < 920)
            what = closeWindow();
        else if (roll < 950)
            what = passOver();
        else if (roll < 970)
            what = activateWindow();
        else if (roll < 972)
            what = calculateMany();
        else if (roll < 990) {
            tickTimers();
            what = QStringLiteral("timers tick");
        } else {
            QTest::qWait(1);
            what = QStringLiteral("short wait");
        }
    }
    // What the event posted (activations, layout, deferred work) is delivered
    // before the next one; a list left open is closed.
    QCoreApplication::processEvents();
    // Closing a leftover popup lets the next event's input reach the windows themselves.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // Reach is read after processEvents, so it includes changes made by deferred work.
    noteReach();
    return what;
}

} // namespace netrel
