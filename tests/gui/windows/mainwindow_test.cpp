// The main window: its screens, the registration rule, the menu colouring,
// the document pane and the ways of leaving.
#include "controls.h"
#include "mainandabout.h"
#include "model/experimentstore.h"
#include "recordingdialogs.h"
#include "testpaths.h"
#include "ui/changenotifier.h"
#include "ui/colour.h"
#include "ui/picturebox.h"
#include "ui/picturebutton.h"
#include "widgets/documentpane.h"
#include "widgets/menulabel.h"
#include "windows/aboutwindow.h"
#include "windows/mainwindow.h"
#include "windows/quizwindow.h"
#include "windows/studentinfo.h"
#include "windows/windowtable.h"
#include "windows/workwindow.h"
#include "workingfolder.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace netrel;
using netrel::testing::control;

namespace {

using Widgets = std::initializer_list<QWidget *>;

// Colours as the tests see them: White for an unchosen entry and Silver for "Выход" at rest.
// SkyBlue marks the chosen entry and Aqua an entry under the pointer. Red marks "Выход" under the
// pointer and a caption whose field was left empty; Black marks a caption that passed.
const QColor White(255, 255, 255);
const QColor Silver(192, 192, 192);
const QColor SkyBlue(166, 202, 240);
const QColor Aqua(0, 255, 255);
const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

// The whole client width, so the pane's scroll bar shows in full.
const QRect Expanded(0, 73, 792, 502);

QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

// As used here, MainAndAbout supplies form1 with its looked-up controls, the about window form3,
// the student record, the window table and the recording dialogs the tests inspect.
class MainWindowTest : public MainAndAbout
{
protected:
    // The order matters: showRegistration shows the fields, then they are filled, then
    // registerStudent checks them. The default surname and group are both non-empty, so the call
    // ends on the menu screen.
    void registerStudent(const QString &surname = QStringLiteral("Иванов"),
                         const QString &group = QStringLiteral("ИКТ-11"))
    {
        form1.showRegistration();
        surnameField->setText(surname);
        groupField->setText(group);
        form1.registerStudent();
    }

    // Menu entries 1 ("Основные понятия") to 6 ("Выход").
    MenuLabel *entry(int n) const
    {
        const std::string name = "Label" + std::to_string(n);
        return control<MenuLabel>(form1, name.c_str());
    }

    // The pointer passing over an entry, as the platform reports it.
    static void enter(QWidget *widget)
    {
        // Sent straight to the widget with sendEvent, the event is handled before the call
        // returns, with no real pointer to move. Local and global positions both lie 2 pixels in
        // from the widget's corner.
        QEnterEvent event(QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                          widget->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(widget, &event);
    }
    static void leave(QWidget *widget)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }

    // Pages are looked up under the current folder. The page tests below build their expected
    // paths from QDir::currentPath() and rely on this member keeping the test data folder current
    // for the fixture's life.
    WorkingFolder folder{QString::fromStdString(netrel::testing::dataDir())};
};

TEST_F(MainWindowTest, CreatedOnStartScreenWithDesignLayout)
{
    EXPECT_EQ(form1.windowTitle(),
              QStringLiteral("Лабораторная работа по теме: Структурная надёжность сети"));
    EXPECT_EQ(form1.outerSize(), QSize(800, 600));
    EXPECT_EQ(form1.MenuSelection, 0);

    // The picture starts 10 pixels above the client area, so its top edge is cut off.
    EXPECT_EQ(startPicture->geometry(), QRect(0, -10, 800, 550));
    EXPECT_EQ(startButton->geometry(), QRect(62, 536, 180, 35));
    EXPECT_EQ(aboutButton->geometry(), QRect(304, 536, 180, 35));
    EXPECT_EQ(exitButton->geometry(), QRect(566, 536, 180, 35));
    EXPECT_EQ(continueButton->geometry(), QRect(280, 360, 180, 35));
    EXPECT_EQ(surnameCaption->pos(), QPoint(56, 176));
    EXPECT_EQ(groupCaption->pos(), QPoint(88, 240));
    EXPECT_EQ(surnameField->geometry(), QRect(312, 176, 369, 44));
    EXPECT_EQ(groupField->geometry(), QRect(312, 240, 369, 44));
    EXPECT_EQ(menu->geometry(), QRect(8, 8, 777, 65));
    EXPECT_EQ(menu->title(), QStringLiteral("Меню"));
    EXPECT_TRUE(menu->font().bold());
    EXPECT_EQ(menu->font().pointSize(), 13);
    EXPECT_EQ(surnameField->font().pointSize(), 20);
    EXPECT_EQ(surnameCaption->text(), QStringLiteral("Введите фамилию:"));
    EXPECT_EQ(groupCaption->text(), QStringLiteral("Введите группу:"));

    for (QWidget *shown : Widgets{startPicture, startButton, aboutButton, exitButton})
        EXPECT_TRUE(shown->isVisible());
    for (QWidget *hidden :
         Widgets{surnameCaption, groupCaption, surnameField, groupField, continueButton, menu}) {
        EXPECT_FALSE(hidden->isVisible());
        EXPECT_FALSE(hidden->isEnabled());
    }
    // Before registration the pane is a disabled 0x1 strip at (265, 80); accepted registration
    // widens it to Expanded.
    EXPECT_EQ(documentPane->geometry(), QRect(265, 80, 0, 1));
    EXPECT_FALSE(documentPane->isEnabled());
    EXPECT_TRUE(dialogs.calls().empty());
}

// Each case gives an entry's place, caption and background at rest; only "Выход" starts Silver.
TEST_F(MainWindowTest, MenuEntriesHaveTheirPlacesCaptionsAndColours)
{
    struct Case
    {
        int n;
        QRect geometry;
        const char16_t *caption;
        QColor background;
    };
    const Case cases[] = {
        {1, {16, 24, 161, 25}, u"Основные понятия", White},
        {2, {184, 24, 65, 25}, u"Теория", White},
        {3, {256, 24, 201, 25}, u"Методические указания", White},
        {4, {464, 24, 41, 25}, u"Тест", White},
        {5, {512, 24, 169, 25}, u"Выполнение работы", White},
        {6, {704, 24, 57, 25}, u"Выход", Silver},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(entry(c.n)->parentWidget(), menu);
        EXPECT_EQ(entry(c.n)->geometry(), c.geometry);
        EXPECT_EQ(entry(c.n)->text(), QString::fromUtf16(c.caption));
        EXPECT_EQ(entry(c.n)->background(), c.background);
        EXPECT_TRUE(entry(c.n)->font().bold()); // inherited from the group box
    }
}

TEST_F(MainWindowTest, StartButtonLeadsToRegistration)
{
    QTest::mouseClick(startButton, Qt::LeftButton, {}, QPoint(90, 17));
    for (QWidget *gone : Widgets{startPicture, startButton, aboutButton, exitButton}) {
        EXPECT_FALSE(gone->isVisible());
        EXPECT_FALSE(gone->isEnabled());
    }
    for (QWidget *shown :
         Widgets{surnameCaption, groupCaption, surnameField, groupField, continueButton}) {
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(shown->isEnabled());
    }
    EXPECT_EQ(form1.focusWidget(), surnameField);
}

// A field passes when it holds at least one character, blanks included. Each case builds its own
// StudentInfo, WindowTable and MainWindow, so no acceptance carries into the next case. Only
// dialogs is shared, and it must stay empty.
TEST_F(MainWindowTest, RegistrationNeedsBothFieldsWithAtLeastOneCharacter)
{
    struct Case
    {
        const char16_t *surname;
        const char16_t *group;
        bool accepted;
        QColor surnameCaption;
        QColor groupCaption;
    };
    const Case cases[] = {
        {u"", u"", false, Red, Red},           {u"Иванов", u"", false, Black, Red},
        {u"", u"ИКТ-11", false, Red, Black},   {u" ", u"ИКТ-11", true, Black, Black},
        {u"Петров", u" ", true, Black, Black}, {u"  Сидоров ", u"ИКТ-12", true, Black, Black},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.surname).toStdString() + "|" +
                     QString::fromUtf16(c.group).toStdString());
        StudentInfo info;
        WindowTable others;
        MainWindow window(info, others, dialogs);
        window.show();
        window.showRegistration();
        auto *surname = control<QLineEdit>(window, "Edit1");
        auto *continueHere = control<PictureButton>(window, "Image7");
        auto *paneHere = control<DocumentPane>(window, "WebBrowser1");
        surname->setText(QString::fromUtf16(c.surname));
        control<QLineEdit>(window, "Edit2")->setText(QString::fromUtf16(c.group));
        // (90, 17) is about the middle of the 180x35 button.
        QTest::mouseClick(continueHere, Qt::LeftButton, {}, QPoint(90, 17));

        EXPECT_EQ(textColour(control<QLabel>(window, "Label7")), c.surnameCaption);
        EXPECT_EQ(textColour(control<QLabel>(window, "Label8")), c.groupCaption);
        EXPECT_EQ(control<QGroupBox>(window, "GroupBox1")->isVisible(), c.accepted);
        // Acceptance swaps the screens: the menu group box shows and the surname field hides.
        EXPECT_EQ(surname->isVisible(), !c.accepted);
        if (c.accepted) {
            // Kept exactly as typed, blanks included.
            EXPECT_EQ(info.StudentSurname, QString::fromUtf16(c.surname));
            EXPECT_EQ(info.StudentGroup, QString::fromUtf16(c.group));
            EXPECT_EQ(paneHere->geometry(), Expanded);
            EXPECT_FALSE(paneHere->isEnabled());
            // Lies under the pane until the test hides it.
            EXPECT_TRUE(continueHere->isVisible());
        } else {
            // On refusal nothing is stored, and the pane keeps its collapsed start geometry.
            EXPECT_TRUE(info.StudentSurname.isEmpty());
            EXPECT_EQ(paneHere->geometry(), QRect(265, 80, 0, 1));
        }
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// registerStudent recolours each caption on every call. A field filled since the last try turns
// its caption Black, while the other field, still empty, keeps Red and the menu stays hidden.
TEST_F(MainWindowTest, CorrectedFieldsTurnTheirCaptionBlack)
{
    form1.showRegistration();
    form1.registerStudent();
    EXPECT_EQ(textColour(surnameCaption), Red);
    EXPECT_EQ(textColour(groupCaption), Red);

    // Typed keys (ASCII: QTest's key table has no Cyrillic).
    QTest::keyClicks(surnameField, QStringLiteral("Ivanov"));
    form1.registerStudent();
    EXPECT_EQ(textColour(surnameCaption), Black);
    EXPECT_EQ(textColour(groupCaption), Red);
    EXPECT_FALSE(menu->isVisible());

    QTest::keyClicks(groupField, QStringLiteral("IKT-11"));
    form1.registerStudent();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(student.StudentSurname, QStringLiteral("Ivanov"));
    EXPECT_EQ(student.StudentGroup, QStringLiteral("IKT-11"));
}

// Registration hides and disables the start screen's picture and its three buttons; the six menu
// entries show instead.
TEST_F(MainWindowTest, NoWayBackToStartAfterRegistration)
{
    registerStudent();
    for (QWidget *start : Widgets{startPicture, startButton, aboutButton, exitButton}) {
        EXPECT_FALSE(start->isVisible());
        EXPECT_FALSE(start->isEnabled());
    }
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(entry(n)->isVisible());
}

// openQuiz makes entry 4 the chosen one. Entering any other entry paints it Aqua and leaving
// paints it White, while entry 4 stays SkyBlue through both.
TEST_F(MainWindowTest, ChosenEntryKeepsSkyBlueUnderThePointer)
{
    registerStudent();
    form1.openQuiz();
    EXPECT_EQ(form1.MenuSelection, 4);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(entry(n)->background(), n == 4 ? SkyBlue : White) << n;

    // The pointer passes over every entry, left to right.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        enter(entry(n));
        EXPECT_EQ(entry(n)->background(), n == 4 ? SkyBlue : Aqua);
        leave(entry(n));
        EXPECT_EQ(entry(n)->background(), n == 4 ? SkyBlue : White);
    }
}

// A click makes the entry under the pointer the chosen one at once, so leaving it afterwards no
// longer restores White. showBasics then moves the choice to entry 1 and returns entry 2 to White.
TEST_F(MainWindowTest, ChoosingAnotherEntryRepaintsTheMenu)
{
    registerStudent();
    enter(entry(2));
    EXPECT_EQ(entry(2)->background(), Aqua);
    QTest::mouseClick(entry(2), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form1.MenuSelection, 2);
    EXPECT_EQ(entry(2)->background(), SkyBlue);
    leave(entry(2));
    EXPECT_EQ(entry(2)->background(), SkyBlue);

    form1.showBasics();
    EXPECT_EQ(entry(1)->background(), SkyBlue);
    EXPECT_EQ(entry(2)->background(), White);
    // "Выход" is never repainted by a choice.
    EXPECT_EQ(entry(6)->background(), Silver);
}

// The second round runs after showGuidelines has changed the choice. Both rounds show that "Выход"
// paints Red on enter and Silver on leave whatever entry is chosen; the last choice left is 3.
TEST_F(MainWindowTest, ExitEntryTurnsRedUnderThePointerAndSilverAfter)
{
    registerStudent();
    for (int round = 0; round < 2; ++round) {
        enter(entry(6));
        EXPECT_EQ(entry(6)->background(), Red);
        leave(entry(6));
        EXPECT_EQ(entry(6)->background(), Silver);
        form1.showGuidelines(); // another state of the menu, same colours
    }
    EXPECT_EQ(form1.MenuSelection, 3);
}

// openQuiz collapses the pane to 0x0, disables it and hides the continue button that lay beneath
// it. Entry 1 then restores Expanded and loads Texts/2.htm, whose title is "Основные понятия".
TEST_F(MainWindowTest, TestCollapsesThePaneAndDocumentEntryBringsItBack)
{
    registerStudent();
    form1.openQuiz();
    EXPECT_EQ(documentPane->size(), QSize(0, 0));
    EXPECT_FALSE(documentPane->isEnabled());
    EXPECT_FALSE(continueButton->isVisible());
    EXPECT_FALSE(continueButton->isEnabled());

    QTest::mouseClick(entry(1), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(documentPane->geometry(), Expanded);
    EXPECT_TRUE(documentPane->isEnabled());
    EXPECT_TRUE(documentPane->source().toLocalFile().endsWith(QStringLiteral("Texts/2.htm")));
    EXPECT_EQ(documentPane->documentTitle(), QStringLiteral("Основные понятия"));
    EXPECT_TRUE(documentPane->toPlainText().contains(QStringLiteral("Основные понятия")));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(MainWindowTest, EachDocumentEntryShowsItsPageFromTheCurrentFolder)
{
    registerStudent();
    struct Case
    {
        // Each case calls a MainWindow slot through a member pointer and names the selection and
        // page it must give. The last case repeats the first, to check that a page shown before
        // loads again.
        void (MainWindow::*click)();
        int selection;
        const char *page;
    };
    const Case cases[] = {
        {&MainWindow::showBasics, 1, "/Texts/2.htm"},
        {&MainWindow::showTheory, 2, "/Texts/1.htm"},
        {&MainWindow::showGuidelines, 3, "/Texts/metoda.htm"},
        {&MainWindow::showBasics, 1, "/Texts/2.htm"}, // back to a page shown before
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        (form1.*c.click)();
        // The expected path is read from QDir::currentPath() after the click, since the pane
        // resolves pages against the current folder.
        const QString expected = QDir::currentPath() + QString::fromUtf8(c.page);
        EXPECT_EQ(form1.MenuSelection, c.selection);
        EXPECT_EQ(documentPane->pageLocation(), expected);
        EXPECT_EQ(documentPane->source(), QUrl::fromLocalFile(expected));
        EXPECT_FALSE(documentPane->documentTitle().isEmpty());
        // A page that loaded is not the missing-page notice, which starts with "Страница".
        EXPECT_FALSE(documentPane->toPlainText().startsWith(QStringLiteral("Страница")));
    }
}

// A copy of metoda.htm with its own title sits in a temporary folder made current after
// registration. The pane's title coming from the copy shows the folder is read at each click, not
// at start.
TEST_F(MainWindowTest, PageFolderIsTheCurrentFolderAtTheClick)
{
    registerStudent();
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    ASSERT_TRUE(QDir(other.path()).mkpath(QStringLiteral("Texts")));
    QFile page(other.path() + QStringLiteral("/Texts/metoda.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><meta charset=\"utf-8\"><title>Другая копия</title></head>"
               "<body>копия</body></html>");
    page.close();

    WorkingFolder moved(other.path());
    form1.showGuidelines();
    EXPECT_EQ(documentPane->pageLocation(),
              QDir::currentPath() + QStringLiteral("/Texts/metoda.htm"));
    EXPECT_EQ(documentPane->documentTitle(), QStringLiteral("Другая копия"));
}

// Texts/1.htm is absent from the empty folder. The pane shows missingPageText for the full path,
// stays expanded and opens no dialog.
TEST_F(MainWindowTest, MissingPageShowsANoticeInThePane)
{
    registerStudent();
    form1.showBasics();
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    WorkingFolder moved(empty.path());

    form1.showTheory();
    const QString path = QDir::currentPath() + QStringLiteral("/Texts/1.htm");
    EXPECT_EQ(documentPane->pageLocation(), path);
    EXPECT_EQ(documentPane->toPlainText(), DocumentPane::missingPageText(path));
    EXPECT_TRUE(documentPane->toPlainText().startsWith(QStringLiteral("Страница не найдена: ")));
    EXPECT_EQ(documentPane->geometry(), Expanded);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(MainWindowTest, PaneFollowsLinksBetweenCoursePagesOnly)
{
    registerStudent();
    form1.showBasics();
    const QString texts = QDir::currentPath() + QStringLiteral("/Texts/");

    // A relative link names a page in the same Texts folder, so it is followed.
    emit documentPane->anchorClicked(QUrl(QStringLiteral("1.htm")));
    EXPECT_EQ(documentPane->source(), QUrl::fromLocalFile(texts + QStringLiteral("1.htm")));

    struct Case
    {
        const char *link;
    };
    // Links with other schemes, links out of the Texts folder and links to absolute files are
    // refused; the pane's source stays on 1.htm.
    const Case refused[] = {{"https://doc.qt.io/"},
                            {"mailto:someone@example.org"},
                            {"../vopros.txt"},
                            {"file:///etc/hostname"}};
    for (const Case &c : refused) {
        SCOPED_TRACE(c.link);
        emit documentPane->anchorClicked(QUrl(QString::fromUtf8(c.link)));
        EXPECT_EQ(documentPane->source(), QUrl::fromLocalFile(texts + QStringLiteral("1.htm")));
    }

    emit documentPane->anchorClicked(QUrl(QStringLiteral("metoda.htm")));
    EXPECT_EQ(documentPane->source(), QUrl::fromLocalFile(texts + QStringLiteral("metoda.htm")));

    // A course-folder link to an absent file is still followed and shows the notice.
    emit documentPane->anchorClicked(QUrl(QStringLiteral("absent.htm")));
    EXPECT_EQ(documentPane->toPlainText(),
              DocumentPane::missingPageText(texts + QStringLiteral("absent.htm")));
}

// form2 and form4 live on this test's stack and go into the shared window table so form1 can open
// them. The table is cleared before they are destroyed, so it holds no dangling pointers.
TEST_F(MainWindowTest, MenuOpensTheTestAndTheWorkWindowBesideIt)
{
    const auto store = std::make_unique<ExperimentStore>();
    QuizWindow form2(student, windows, dialogs);
    ChangeNotifier changes;
    WorkWindow form4(*store, windows, student, ',', changes, dialogs);
    windows.quizWindow = &form2;
    windows.workWindow = &form4;
    registerStudent();
    form1.showGuidelines();

    // openWork shows the work window beside the main one and leaves the guidelines page and the
    // pane's geometry untouched.
    form1.openWork();
    EXPECT_TRUE(form4.isVisible());
    EXPECT_TRUE(form4.isEnabled());
    // The work window leaves the page where it was.
    EXPECT_EQ(documentPane->geometry(), Expanded);
    EXPECT_TRUE(documentPane->source().toLocalFile().endsWith(QStringLiteral("metoda.htm")));

    // openQuiz shows the quiz, keeps the work and main windows open and collapses the pane.
    form1.openQuiz();
    EXPECT_TRUE(form2.isVisible());
    EXPECT_TRUE(form4.isVisible());
    EXPECT_TRUE(form1.isVisible());
    EXPECT_EQ(documentPane->size(), QSize(0, 0));

    // Never reset: hidden and chosen again, the same test window comes back.
    form2.hide();
    form1.openQuiz();
    EXPECT_TRUE(form2.isVisible());
    EXPECT_EQ(form1.MenuSelection, 4);
    EXPECT_TRUE(dialogs.texts(DialogCall::Kind::Error).isEmpty());
    windows.quizWindow = nullptr;
    windows.workWindow = nullptr;
}

// With every answer "No", the three ways out (quit(), a click on entry 6 and close()) each ask one
// warning at (300, 300). close() returns false because the close was refused, and the window, its
// choice, its page and the student record all stay.
TEST_F(MainWindowTest, EveryWayOfLeavingAsksAtTheSamePlaceAndCancelKeepsAll)
{
    registerStudent();
    form1.showBasics();
    dialogs.setDefaultAnswer(false);

    form1.quit(); // what "Выход" on the start screen calls
    QTest::mouseClick(entry(6), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(form1.close());

    ASSERT_EQ(dialogs.calls().size(), 3u);
    for (const DialogCall &call : dialogs.calls()) {
        EXPECT_EQ(call.kind, DialogCall::Kind::Warning);
        EXPECT_EQ(call.text, QStringLiteral("Все данные будут потеряны. Выйти?"));
        EXPECT_EQ(call.position, QPoint(300, 300));
    }
    EXPECT_TRUE(form1.isVisible());
    EXPECT_EQ(form1.MenuSelection, 1);
    EXPECT_EQ(documentPane->geometry(), Expanded);
    EXPECT_EQ(student.StudentSurname, QStringLiteral("Иванов"));
}

TEST_F(MainWindowTest, OkClosesTheMainWindowAndEveryOtherWindow)
{
    form1.showAbout();
    // form3 returns to the main window and is then shown again, so a second window is open when
    // the exit is confirmed.
    form3.returnToMainWindow();
    form3.show(); // another window left open on the way out
    form1.show();
    // One queued "Yes" answers the single warning; the exit then hides both the main window and
    // the about window.
    dialogs.queueAnswer(true);

    QTest::mouseClick(exitButton, Qt::LeftButton, {}, QPoint(90, 17));

    EXPECT_EQ(dialogs.texts(DialogCall::Kind::Warning).size(), 1);
    EXPECT_FALSE(form1.isVisible());
    EXPECT_FALSE(form3.isVisible());
}

} // namespace
