/*
 * Collects the texts of the visible windows into one string of "name: text" lines and, on a 100 ms
 * timer, rewrites a file with it whenever it differs from what was last written. screenText walks
 * each visible top-level window and the children visible within it, and describe picks the text
 * each kind of control shows. The last written text lives in a shared pointer that the timer's
 * lambda captures, so every call of the slot compares against the same value.
 */
#include "ui/screentext.h"

#include "ui/stringgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSaveFile>
#include <QTimer>
#include <memory>

namespace netrel {

namespace {

// Falls back to the class name, such as "QLabel", when the object has no object name, so unnamed
// controls still get a label.
QString nameOf(const QObject *object)
{
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

void appendLine(QString &out, const QString &name, const QString &text)
{
    // Newlines become spaces so each entry stays on one line: a label showing "a" above "b" is
    // written as "a b".
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out += name + QStringLiteral(": ") + oneLine + QLatin1Char('\n');
}

void describe(const QWidget *widget, QString &out)
{
    const QString name = nameOf(widget);
    // Labels and buttons without text are skipped, but line edits and combo boxes are always
    // written, so an empty field still gives a "name: " line.
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (!label->text().isEmpty())
            appendLine(out, name, label->text());
    } else if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        appendLine(out, name, edit->text());
    } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        appendLine(out, name, combo->currentText());
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        if (!button->text().isEmpty())
            appendLine(out, name, button->text());
    } else if (const auto *grid = qobject_cast<const StringGrid *>(widget)) {
        // Each non-empty cell becomes its own line named with column then row, such as "name[2,1]:
        // text".
        const TextGrid &cells = grid->grid();
        for (int r = 0; r < cells.rows(); ++r)
            for (int c = 0; c < cells.columns(); ++c)
                if (!cells.cell(c, r).empty())
                    appendLine(out, name + QStringLiteral("[%1,%2]").arg(c).arg(r),
                               QString::fromStdString(cells.cell(c, r)));
    }
}

} // namespace

QString screenText()
{
    QString out;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        appendLine(out, QStringLiteral("window"), window->windowTitle());
        for (const QWidget *child : window->findChildren<QWidget *>()) {
            // isVisibleTo skips controls hidden inside a shown window, such as those turned off by
            // setShown.
            if (child->isVisibleTo(window))
                describe(child, out);
        }
    }
    return out;
}

void startScreenTextDump(QObject *owner, const QString &path)
{
    // The timer is parented to owner, so it stops and is deleted together with owner.
    auto *timer = new QTimer(owner);
    auto last = std::make_shared<QString>();
    QObject::connect(timer, &QTimer::timeout, owner, [path, last] {
        const QString text = screenText();
        // An unchanged screen writes nothing, so the file changes only when the text does.
        if (text == *last)
            return;
        *last = text;
        // Written whole or not at all, so a reader never sees half a screen.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text.toUtf8());
            file.commit();
        }
    });
    timer->start(100);
}

} // namespace netrel
