/*
 * Supplies the random driver's raw texts and log names: a list of awkward inputs, a long page for
 * pasting, an alphabet for made-up strings, a key for a typed character and a readable name for a
 * widget. The lists are function-local statics, built on first use and returned by reference.
 */
#include "randomtexts.h"

#include <QAbstractButton>
#include <QWidget>

namespace netrel {

const QList<QString> &awkwardTexts()
{
    // Empty and blank input, leading zeros, values at and past the 32-bit limits, signs, both
    // decimal separators, exponent form, and experiment names with wrong numbers or case.
    static const QList<QString> texts{
        QString(),
        QStringLiteral("0"),
        QStringLiteral("5"),
        QStringLiteral("9"),
        QStringLiteral("90"),
        QStringLiteral("95"),
        QStringLiteral("05"),
        QStringLiteral("00"),
        QStringLiteral("00000"),
        QStringLiteral("000001"),
        QStringLiteral("99999"),
        QStringLiteral("500"),
        QStringLiteral("501"),
        QStringLiteral("2147483647"),
        QStringLiteral("2147483648"),
        QStringLiteral("4294967296"),
        QStringLiteral("99999999999999999999"),
        QStringLiteral("-1"),
        QStringLiteral("+7"),
        QStringLiteral("1a2b"),
        QStringLiteral("9a"),
        QStringLiteral("3.5"),
        QStringLiteral("3,5"),
        QStringLiteral("1e5"),
        QStringLiteral(" 12 "),
        QStringLiteral(" "),
        QStringLiteral("\t"),
        QStringLiteral("Иванов"),
        QStringLiteral("ИС-21"),
        QStringLiteral("Опыт N1"),
        QStringLiteral("Опыт N2"),
        QStringLiteral("Опыт N3"),
        QStringLiteral("Опыт N4"),
        QStringLiteral("Опыт N5"),
        QStringLiteral("Опыт N0"),
        QStringLiteral("опыт n2"),
        QStringLiteral("\u0661\u0662\u0663"), // Arabic-Indic digits
        QStringLiteral("\uFF15"),             // full-width five
        QStringLiteral("7\u0301"),            // a combining accent
        QStringLiteral("\U0001F600"),         // outside the basic plane
        QStringLiteral("12\U0001F6003"),
    };
    return texts;
}

QString copiedPage()
{
    QString page;
    // Whole lines are appended until the length reaches 20000, so the page ends on a newline and
    // may run slightly past that length.
    while (page.size() < 20000)
        page += QStringLiteral("Коэффициент готовности участка 0,95 на 100 км; ранг пути 2, "
                               "500 испытаний.\n");
    return page;
}

const QString &alphabet()
{
    // The digits appear four times, 40 characters in all, so made-up strings are mostly digits.
    static const QString letters = QStringLiteral("0123456789012345678901234567890123456789"
                                                  "abcxyzABCабвгдеёжзийЯЮЭ .,-+_!?/\\№");
    return letters;
}

Qt::Key keyFor(QChar c)
{
    // Both cases map to one key, so 'c' and 'C' give Key_C; Cyrillic letters and punctuation give
    // Key_unknown.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return Qt::Key(Qt::Key_0 + (c.unicode() - '0'));
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        return Qt::Key(Qt::Key_A + (c.unicode() - 'a'));
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        return Qt::Key(Qt::Key_A + (c.unicode() - 'A'));
    if (c == QLatin1Char(' '))
        return Qt::Key_Space;
    return Qt::Key_unknown;
}

QString nameOf(const QWidget *widget)
{
    // For example: QPushButton "OK" at 10,20 of "Title", the position being the widget's top-left
    // corner within its window.
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        name += QStringLiteral(" \"%1\"").arg(button->text().trimmed());
    const QWidget *window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return name +
           QStringLiteral(" at %1,%2 of \"%3\"").arg(at.x()).arg(at.y()).arg(window->windowTitle());
}

} // namespace netrel
