/*
 * Gives the random driver its typing actions on the visible forms' line edits and combo boxes,
 * each returning a sentence for the run's log. typeIntoField and chooseInCombo collect every
 * visible, enabled control of their kind and fall back to goSomewhere when there is none, so a
 * step always yields an event. typeInto draws one way of typing: key by key, setting or inserting
 * the text directly, pasting through the clipboard, or a single editing key. The texts come from
 * randomText, awkwardTexts and copiedPage, and nameOf names the control in the log.
 */
#include "randomdriver.h"
#include "randomtexts.h"

#include "ui/form.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <array>

// The driver's typing: into the fields and the combo boxes.

namespace netrel {

QString RandomDriver::typeInto(QLineEdit *edit)
{
    // typeInto makes its own check, so a null, hidden or disabled field gives a log line instead
    // of an event sent to it.
    if (edit == nullptr || !edit->isVisible() || !edit->isEnabled())
        return QStringLiteral("no field to type into");
    // The field's text is captured before the event, so the log shows what the field held when the
    // event arrived.
    const QString where = nameOf(edit) + QStringLiteral(" holding \"%1\"").arg(edit->text());
    const QString text = randomText();
    // The draw picks the way of typing: three values type key by key, one sets, one inserts, one
    // pastes, and the rest press a single editing key.
    switch (below(8)) {
    case 0:
    case 1:
    case 2:
        // Each character is its own key click carrying the character as its text, so characters
        // for which keyFor returns Qt::Key_unknown still reach the field.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, keyFor(c), QString(c), Qt::NoModifier);
        return QStringLiteral("type \"%1\" into %2").arg(text, where);
    case 3:
        // setText replaces the whole content, while insert in the next case replaces only the
        // selection at the cursor, so the two reach different states.
        edit->setText(text);
        return QStringLiteral("set \"%1\" in %2").arg(text, where);
    case 4:
        edit->insert(text);
        return QStringLiteral("insert \"%1\" into %2").arg(text, where);
    case 5:
        // Sometimes a whole copied page is pasted instead of the short text; the log records only
        // its length so that an entry stays one readable line.
        if (chance(10)) {
            const QString page = copiedPage();
            QApplication::clipboard()->setText(page);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            return QStringLiteral("paste a page of %1 characters into %2")
                .arg(page.size())
                .arg(where);
        }
        // Pasting goes through the clipboard and Ctrl+V, so the field's own paste handling
        // processes the text.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return QStringLiteral("paste \"%1\" into %2").arg(text, where);
    default: {
        static const std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 12> keys{{
            {Qt::Key_Backspace, Qt::NoModifier},
            {Qt::Key_Backspace, Qt::NoModifier},
            {Qt::Key_Delete, Qt::NoModifier},
            {Qt::Key_Left, Qt::NoModifier},
            {Qt::Key_Home, Qt::NoModifier},
            {Qt::Key_End, Qt::NoModifier},
            {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Return, Qt::NoModifier},
            {Qt::Key_Escape, Qt::NoModifier},
            {Qt::Key_Tab, Qt::NoModifier},
        }};
        // The key is drawn from the table above; Backspace takes two of its twelve slots.
        const auto &[key, modifiers] = keys.at(static_cast<std::size_t>(below(int(keys.size()))));
        QTest::keyClick(edit, key, modifiers);
        // Key and modifiers are logged as their Qt enum values in hexadecimal.
        return QStringLiteral("key %1 (modifiers %2) in %3")
            .arg(int(key), 0, 16)
            .arg(int(modifiers), 0, 16)
            .arg(where);
    }
    }
}

QString RandomDriver::typeIntoField()
{
    QList<QLineEdit *> edits;
    for (Form *form : visibleForms()) {
        for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
            if (edit->isVisible() && edit->isEnabled())
                edits.push_back(edit);
        }
    }
    if (edits.isEmpty())
        return goSomewhere();
    return typeInto(pick(edits));
}

QString RandomDriver::chooseInCombo()
{
    QList<QComboBox *> boxes;
    for (Form *form : visibleForms()) {
        for (QComboBox *box : form->findChildren<QComboBox *>()) {
            if (box->isVisible() && box->isEnabled())
                boxes.push_back(box);
        }
    }
    if (boxes.isEmpty())
        return goSomewhere();
    QComboBox *box = pick(boxes);
    // Most of the time an existing item is chosen by index; otherwise the edit text is set, half
    // of those times from the awkward texts.
    if (chance(70)) {
        const int index = below(int(box->count()));
        box->setCurrentIndex(index);
        return QStringLiteral("choose item %1 in %2").arg(index).arg(nameOf(box));
    }
    const QString text = chance(50) ? pick(awkwardTexts()) : randomText();
    box->setEditText(text);
    return QStringLiteral("set text \"%1\" in %2").arg(text, nameOf(box));
}

} // namespace netrel
