#pragma once

// What the random driver types, pastes and names.

#include <QList>
#include <QString>
#include <Qt>

class QWidget;

namespace netrel {

// Texts a student might type or paste, the awkward ones included: numbers
// beyond 32 bits, signs, separators, Cyrillic, digits of other scripts,
// characters outside the basic plane and blanks.
const QList<QString> &awkwardTexts();

// A page copied from the methods text by mistake: thousands of letters with
// digits among them.
QString copiedPage();

// The characters random texts are made of, digits the most often.
const QString &alphabet();

// The key that types c, or Qt::Key_unknown.
Qt::Key keyFor(QChar c);

// A control as a person would point at it: its kind, caption and place.
QString nameOf(const QWidget *widget);

} // namespace netrel
