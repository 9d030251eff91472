// The program's message boxes as a screen reader meets them: an alert named
// by its title whose description holds every line of its text.
#include "ui/qtdialogs.h"

#include <QAccessible>
#include <QMessageBox>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace netrel;

namespace {

// The text has three newlines, one of them making an empty line, so a description count of 3 shows
// that no line was dropped or merged.
TEST(MessageBoxReading, EveryBoxIsAnAlertWithItsTitleAndWholeText)
{
    const QString text = QStringLiteral("Первая строка сообщения.\nВторая строка: 0,95.\n\nПосле "
                                        "пустой строки — третья.");
    const QtDialogs dialogs;
    struct Box
    {
        const char *kind;
        std::function<std::unique_ptr<QMessageBox>()> make;
    };
    // All four factories get the same text; the warning box also takes a position.
    const Box boxes[] = {
        {"message", [&] { return dialogs.makeMessageBox(text); }},
        {"warning", [&] { return dialogs.makeWarningBox(text, QPoint(10, 10)); }},
        {"error", [&] { return dialogs.makeErrorBox(text); }},
        {"question", [&] { return dialogs.makeQuestionBox(text); }},
    };
    for (const Box &b : boxes) {
        SCOPED_TRACE(b.kind);
        const std::unique_ptr<QMessageBox> box = b.make();
        // The box is only built, never shown or run; its accessible interface is read straight
        // from the widget.
        QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(box.get());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
        EXPECT_FALSE(box->windowTitle().isEmpty());
        EXPECT_EQ(alert->text(QAccessible::Name), box->windowTitle());
        EXPECT_EQ(alert->text(QAccessible::Description), box->text());
        EXPECT_EQ(alert->text(QAccessible::Description).count(QLatin1Char('\n')), 3);
    }
}

} // namespace
