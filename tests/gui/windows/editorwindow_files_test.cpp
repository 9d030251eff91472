// The network file in the editor as a student meets it: the two buttons
// beside the design's controls, the folders the file dialogs start in, and
// the message for a file that is not a network file's text.
#include "controls.h"
#include "testpaths.h"
#include "windowfixture.h"
#include "windows/networkfilecommands.h"
#include "windows/workfilecommands.h"
#include "workingfolder.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <filesystem>
#include <fstream>

using namespace netrel;
using namespace Qt::StringLiterals;

namespace {

class EditorNetworkFileTest : public netrel::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        makeNetwork(1, {{100, 100}, {300, 200}, {500, 100}}, {{1, 2}, {2, 3}});
    }

    QString writeFile(const QString &path, const QByteArray &bytes) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    // A folder of its own in the scratch folder.
    QString subfolder(const QString &name) const
    {
        EXPECT_TRUE(QDir(folder.path()).mkpath(name));
        return QFileInfo(folder.filePath(name)).canonicalFilePath();
    }

    // Where the last file dialog started.
    QString lastStart() const
    {
        return dialogs.calls().empty() ? QString() : dialogs.calls().back().start;
    }

    static QString examples()
    {
        return QFileInfo(QString::fromStdString(netrel::testing::dataDir() + "/examples"))
            .canonicalFilePath();
    }

    QTemporaryDir folder;
};

// The bytes of a literal, NULs included.
template <std::size_t N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

// Every character of a message can be shown: no control character, no half
// of a surrogate pair and, where the file's name is plain, no replacement of
// a byte that was not UTF-8 (what raw bytes of the file would turn into).
::testing::AssertionResult showable(const QString &text, bool replacementAllowed = false)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.isSurrogate() ||
            (c == QChar::ReplacementCharacter && !replacementAllowed))
            return ::testing::AssertionFailure()
                   << "U+" << QString::number(c.unicode(), 16).toStdString() << " in "
                   << text.toStdString();
    }
    return ::testing::AssertionSuccess();
}

TEST_F(EditorNetworkFileTest, ButtonsAreSeenBesideTheDesignControlsAndCoverNone)
{
    form5->show();
    auto *label = editor<QLabel>("NetworkFileLabel");
    auto *open = editor<QToolButton>("OpenNetworkButton");
    auto *save = editor<QToolButton>("SaveNetworkButton");
    EXPECT_EQ(label->text(), u"Файл сети:"_s);
    // The whole label is shown: no clipped word.
    EXPECT_LE(label->sizeHint().width(), label->width());
    EXPECT_LE(label->sizeHint().height(), label->height());

    const QRect client(0, 0, 792, 578);
    const char *const design[] = {"Panel1",       "Image11", "CheckBox1", "RadioButton1",
                                  "RadioButton2", "Button1", "Panel2"};
    const QWidget *added[] = {label, open, save};
    for (const QWidget *widget : added) {
        SCOPED_TRACE(widget->objectName().toStdString());
        EXPECT_TRUE(widget->isVisible());
        EXPECT_TRUE(widget->isEnabled());
        EXPECT_EQ(widget->parentWidget(), form5.get());
        EXPECT_TRUE(client.contains(widget->geometry())) << widget->x() << "," << widget->y();
        for (const char *name : design) {
            const QRect other = editor<QWidget>(name)->geometry();
            EXPECT_FALSE(widget->geometry().intersects(other)) << name;
        }
        for (const QWidget *another : added)
            EXPECT_TRUE(another == widget || !widget->geometry().intersects(another->geometry()));
    }
    // The design's own controls are where the design puts them.
    EXPECT_EQ(editor<QWidget>("CheckBox1")->geometry(), QRect(40, 544, 89, 17));
    EXPECT_EQ(editor<QWidget>("RadioButton1")->geometry(), QRect(144, 528, 185, 17));
    EXPECT_EQ(editor<QWidget>("Panel1")->geometry(), QRect(2, 0, 790, 521));

    // The tips name the keys; a reader of the screen hears the command.
    EXPECT_EQ(open->toolTip(), u"Открыть сеть… (Ctrl+O)"_s);
    EXPECT_EQ(save->toolTip(), u"Сохранить сеть… (Ctrl+S)"_s);
    EXPECT_EQ(open->text(), u"Открыть сеть…"_s);
    EXPECT_FALSE(open->icon().isNull());
    EXPECT_FALSE(save->icon().isNull());
}

TEST_F(EditorNetworkFileTest, ButtonsKeysAndMenuRunTheSameCommand)
{
    form5->show();
    form5->activateWindow();
    QTRY_VERIFY(form5->isActiveWindow());
    struct Case
    {
        const char *button;
        QKeySequence keys;
        DialogCall::Kind dialog;
        QAction *action;
    };
    const Case cases[] = {
        {"OpenNetworkButton", QKeySequence::Open, DialogCall::Kind::OpenFile,
         form5->networkFileCommands().openAction()},
        {"SaveNetworkButton", QKeySequence::Save, DialogCall::Kind::SaveFile,
         form5->networkFileCommands().saveAction()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        auto *button = editor<QToolButton>(c.button);
        EXPECT_EQ(button->defaultAction(), c.action);
        // A screen reader meets a push button named by its command, which it
        // can press; the keyboard reaches it with Tab.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->role(), QAccessible::Button);
        EXPECT_EQ(reader->text(QAccessible::Name), c.action->text());
        ASSERT_NE(reader->actionInterface(), nullptr);
        EXPECT_TRUE(reader->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
        int runs = 0;
        const auto counting = QObject::connect(c.action, &QAction::triggered, [&runs] { ++runs; });
        dialogs.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(form5.get(), c.keys[0].key(), c.keys[0].keyboardModifiers());
        QObject::disconnect(counting);
        EXPECT_EQ(runs, 2);
        // Both asked for a file, the same way, and were cancelled.
        std::vector<DialogCall> files;
        for (const DialogCall &call : dialogs.calls())
            if (call.kind == DialogCall::Kind::OpenFile || call.kind == DialogCall::Kind::SaveFile)
                files.push_back(call);
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0].kind, c.dialog);
        EXPECT_EQ(files[1].kind, c.dialog);
        EXPECT_EQ(files[0].start, files[1].start);
    }
}

TEST_F(EditorNetworkFileTest, OpenStartsInTheExamplesThenInTheFolderOfTheLastOpenOrSave)
{
    ASSERT_FALSE(examples().isEmpty());
    const QString documents = WorkFileCommands::startFolder();
    const QString saved = subfolder(u"сохранено"_s);
    const QString opened = subfolder(u"открыто"_s);
    const QString ring = QString::fromStdString(netrel::testing::dataDir() + "/examples/ring5.net");
    QFile::copy(ring, opened + u"/кольцо.net"_s);

    // Each step: a command, the file chosen (empty: cancelled), and where
    // its dialog must start.
    struct Step
    {
        const char *what;
        bool open;
        QString chosen;
        QString start;
    };
    const QString suggested = u"/Сеть опыта N1.net"_s;
    const Step steps[] = {
        {"first open", true, {}, examples()},
        {"a cancelled open remembers nothing", true, {}, examples()},
        {"first save: not among the examples", false, saved + u"/моя.net"_s, documents + suggested},
        {"open after a save", true, {}, saved},
        {"save after a save", false, {}, saved + suggested},
        {"open a file elsewhere", true, opened + u"/кольцо.net"_s, saved},
        {"open after an open", true, {}, opened},
        {"save after an open", false, {}, opened + suggested},
        {"open an example", true, ring, opened},
        {"save after opening an example", false, {}, documents + suggested},
        {"open after opening an example", true, {}, QFileInfo(ring).absolutePath()},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        dialogs.clear();
        if (!step.chosen.isEmpty())
            dialogs.queueFileName(step.chosen);
        if (step.open)
            form5->networkFileCommands().open();
        else
            form5->networkFileCommands().save();
        EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
        EXPECT_EQ(lastStart(), step.start);
    }
    EXPECT_TRUE(QFile::exists(saved + u"/моя.net"_s));

    // The work window's command starts among the examples too.
    dialogs.clear();
    form4->networkFileCommands().open();
    EXPECT_EQ(lastStart(), examples());
}

TEST_F(EditorNetworkFileTest, WithoutExamplesTheFirstOpenStartsInTheDocuments)
{
    const WorkingFolder elsewhere(folder.path());
    EXPECT_TRUE(NetworkFileCommands::examplesFolder().isEmpty());
    form5->networkFileCommands().open();
    EXPECT_EQ(lastStart(), WorkFileCommands::startFolder());
}

TEST_F(EditorNetworkFileTest, AFileThatIsNotTextIsSaidSoAndNoneOfItIsQuoted)
{
    const QByteArray png =
        bytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1F\xF3\xFF!");
    const QString binary =
        u": это не текстовый файл сети — в нём нулевые байты, как в картинке или документе"_s;
    struct Case
    {
        QString name;
        QByteArray bytes;
        QString problem; // after "Файл «path»"
    };
    const Case cases[] = {
        {u"picture.png"_s, png, binary},
        {u"picture.net"_s, png, binary},
        {u"nul.net"_s, bytes("station 10 10\nstation 50\0 50\n"), binary},
        // "# Сеть" and a keyword in Windows-1251.
        {u"cp1251.net"_s, "station 10 10\n# \xD1\xE5\xF2\xFC\n\xF1\xF2\xE0\xED\xF6\xE8\xFF 5 5\n",
         u", строка 2: это не текстовый файл сети — текст не в кодировке UTF-8 (возможно, файл "
         u"в кодировке Windows-1251); сохраните его в UTF-8"_s},
        {u"escape.net"_s, "\x1B[2Jstation 10 10\n",
         u", строка 1: это не текстовый файл сети — управляющий символ с кодом 27: в файле "
         u"допустимы только печатные символы, пробелы и табуляции"_s},
    };
    const ExperimentStore before = store;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = writeFile(folder.filePath(c.name), c.bytes);
        dialogs.clear();
        dialogs.queueFileName(path);
        form5->networkFileCommands().open();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0], u"Файл «%1»"_s.arg(path) + c.problem);
        EXPECT_TRUE(showable(messages()[0]));
        EXPECT_TRUE(store == before);
    }
}

TEST_F(EditorNetworkFileTest, ANameOfAnyCharactersIsShownOnOneLine)
{
    // A name with a line break and a tab, and one with bytes that are not
    // UTF-8 (Windows-1251 "сеть"), as the file dialog would hand them over.
    const QByteArray png = bytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR");
    const QByteArray folderBytes = QFile::encodeName(folder.path());
    struct Case
    {
        QByteArray name;
        QString shownPart;
    };
    const Case cases[] = {
        {"two\nlines\t.net", u"two\\x0Alines\\x09.net"_s},
        {"\xF1\xE5\xF2\xFC.net", u".net»: "_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shownPart.toStdString());
        const QByteArray bytes = folderBytes + '/' + c.name;
        std::ofstream(bytes.toStdString(), std::ios::binary)
            << std::string(png.constData(), static_cast<std::size_t>(png.size()));
        dialogs.clear();
        dialogs.queueFileName(QFile::decodeName(bytes));
        form5->networkFileCommands().open();
        ASSERT_EQ(messages().size(), 1);
        const QString message = messages()[0];
        EXPECT_TRUE(message.startsWith(u"Файл «"_s)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.shownPart)) << message.toStdString();
        // Qt hands a name that is not UTF-8 over with U+FFFD in place of
        // those bytes: that may stay.
        EXPECT_TRUE(showable(message, true));
        // QTemporaryDir cannot remove a name Qt cannot decode.
        std::filesystem::remove(bytes.toStdString());
    }
}

} // namespace
