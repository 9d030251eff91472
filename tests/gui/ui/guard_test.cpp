// The guard every handler runs through, guarded connections, and the two
// kinds of dialogs.
#include "common/errors.h"
#include "recordingdialogs.h"
#include "ui/guard.h"
#include "ui/picturebutton.h"
#include "ui/qtdialogs.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace netrel;

namespace {

using Kind = DialogCall::Kind;

// guarded runs a handler and returns true, or, if it throws, returns false after showing one error
// dialog with the exception's text.
TEST(Guard, ErrorStopsHandlerKeepsEarlierWorkAndProgramGoesOn)
{
    RecordingDialogs dialogs;
    int value = 0;
    bool reachedEnd = false;

    const bool first = guarded(dialogs, [&] {
        // This assignment stays in effect after the throw; nothing is rolled back, so value ends
        // at 6 once the second handler adds 1.
        value = 5;
        throw FileError("Не удаётся открыть файл \"/x/images/graphfon.bmp\"");
        // Never reached: reachedEnd stays false because the throw ends the handler.
        reachedEnd = true;
    });
    // A failure in one guarded call does not stop a later one from running and returning true.
    const bool second = guarded(dialogs, [&] { value += 1; });

    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(value, 6);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::Error);
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("Не удаётся открыть файл \"/x/images/graphfon.bmp\""));
}

TEST(Guard, EveryKindOfExceptionBecomesOneErrorBox)
{
    struct Case
    {
        const char *name;
        std::function<void()> handler;
        QString text;
    };
    // A ConvertError, a standard exception and a thrown int each give exactly one error dialog; a
    // value that is not an exception gets a fixed fallback text.
    const Case cases[] = {
        {"convert", [] { throw ConvertError("'12a' is not a valid integer value"); },
         QStringLiteral("'12a' is not a valid integer value")},
        {"standard", [] { throw std::out_of_range("index"); }, QStringLiteral("index")},
        {"unknown", [] { throw 42; }, QStringLiteral("Неизвестная ошибка")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialogs dialogs;
        EXPECT_FALSE(guarded(dialogs, c.handler));
        EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{c.text});
        EXPECT_EQ(dialogs.calls().size(), 1u);
    }
}

TEST(Guard, ConnectedHandlersRunThroughTheGuard)
{
    RecordingDialogs dialogs;
    QWidget window;
    auto *button = new PictureButton(&window);
    button->setPicture(QImage(180, 35, QImage::Format_RGB32));
    auto *edit = new QLineEdit(&window);
    window.show();
    int clicks = 0;
    QStringList edits;
    // The throwing click handler still runs on the second click: the first error does not
    // disconnect it, and each error shows its own dialog.
    connectGuarded(button, &PictureButton::clicked, &window, dialogs, [&] {
        ++clicks;
        throw FileError("missing picture");
    });
    // A handler that takes the signal's argument, and one that takes none.
    connectGuarded(edit, &QLineEdit::textChanged, &window, dialogs,
                   [&](const QString &text) { edits.append(text); });
    int changes = 0;
    connectGuarded(edit, &QLineEdit::textChanged, &window, dialogs, [&] { ++changes; });

    // Timers' signals carry a private argument; the plans' timers use them.
    QTimer timer;
    int ticks = 0;
    connectGuarded(&timer, &QTimer::timeout, &window, dialogs, [&] { ++ticks; });

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    edit->setText(QStringLiteral("250"));
    // Emitting timeout by name through the meta-object fires the signal without starting the timer
    // or waiting for it.
    QMetaObject::invokeMethod(&timer, "timeout");

    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(dialogs.texts(Kind::Error),
              (QStringList{QStringLiteral("missing picture"), QStringLiteral("missing picture")}));
    EXPECT_EQ(edits, QStringList{QStringLiteral("250")});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ticks, 1);
}

TEST(RecordingDialogs, AnswersInOrderThenDefaultAndRecordsEverything)
{
    // The constructor argument is the answer given once the queued answers are used up.
    RecordingDialogs dialogs(false);
    // Queued answers are consumed only by warning calls: message and error take none, so c still
    // gets the third queued true.
    dialogs.queueAnswer(true);
    dialogs.queueAnswer(false);
    dialogs.queueAnswer(true);

    dialogs.message(QStringLiteral("Нечего соединять!"));
    const bool a = dialogs.warning(QStringLiteral("Все данные будут потеряны. Выйти?"), {300, 300});
    const bool b = dialogs.warning(QStringLiteral("second"), {1, 2});
    dialogs.error(QStringLiteral("failed"));
    const bool c = dialogs.warning(QStringLiteral("third"), {3, 4});
    const bool d = dialogs.warning(QStringLiteral("fourth"), {5, 6});

    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
    EXPECT_FALSE(d); // queue used up: the default
    const std::vector<DialogCall> &calls = dialogs.calls();
    ASSERT_EQ(calls.size(), 6u);
    const Kind kinds[] = {Kind::Message, Kind::Warning, Kind::Warning,
                          Kind::Error,   Kind::Warning, Kind::Warning};
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].kind, kinds[i]) << i;
    EXPECT_EQ(calls[0].text, QStringLiteral("Нечего соединять!"));
    // Each warning records the position it was asked to show at.
    EXPECT_EQ(calls[1].position, QPoint(300, 300));
    EXPECT_EQ(calls[5].position, QPoint(5, 6));

    // clear empties the record; the new default applies at once because the queue is already used
    // up.
    dialogs.clear();
    dialogs.setDefaultAnswer(true);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(dialogs.warning(QStringLiteral("again"), {}));
}

TEST(QtDialogs, WarningBoxHasOkCancelAndItsPosition)
{
    QtDialogs dialogs;
    // makeWarningBox returns the box without showing it, so its buttons, icon and position can be
    // checked without blocking the test.
    const auto box = dialogs.makeWarningBox(QStringLiteral("Все данные будут потеряны. Выйти?"),
                                            QPoint(300, 300));

    EXPECT_EQ(box->text(), QStringLiteral("Все данные будут потеряны. Выйти?"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    // Escape maps to Cancel and Enter to Ok.
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok));
    EXPECT_EQ(box->pos(), QPoint(300, 300));
    // An explicitly placed box is not centred over its parent when shown.
    EXPECT_TRUE(box->testAttribute(Qt::WA_Moved));
}

TEST(QtDialogs, MessageAndErrorBoxesHaveOnlyOk)
{
    QtDialogs dialogs;
    const auto message = dialogs.makeMessageBox(QStringLiteral("Нечего соединять!"));
    // Message and error boxes share one button and the program's title; the error box adds the
    // critical icon.
    const auto error = dialogs.makeErrorBox(QStringLiteral("Не удаётся открыть файл \"x\""));

    EXPECT_EQ(message->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(message->text(), QStringLiteral("Нечего соединять!"));
    EXPECT_EQ(error->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(error->icon(), QMessageBox::Critical);
    EXPECT_EQ(error->text(), QStringLiteral("Не удаётся открыть файл \"x\""));
    // Texts are shown as they are, never read as markup.
    EXPECT_EQ(error->textFormat(), Qt::PlainText);
    // Both carry the program's title, not the executable's name.
    EXPECT_EQ(message->windowTitle(), QStringLiteral("Структурная надёжность сети"));
    EXPECT_EQ(error->windowTitle(), QStringLiteral("Структурная надёжность сети"));
}

} // namespace
