/*
 * Holds the exploration window's own control places and moves controls as the window grows. Each
 * control's first geometry is kept in a dynamic property, and stretchExplorationControls always
 * starts from that place. It then adds the window's extra width and height according to the
 * control's Anchor, so repeated resizes never add up. The file also ties captions to their fields
 * and finds where the window first opens.
 */
#include "windows/explorationlayout.h"

#include "ui/pressable.h"

#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace netrel {

namespace {

// Client coordinates of every control in its parent: the window, or the page
// of its view.
constexpr ControlPlace Places[] = {
    {"Caption", 8, 4, 776, 20},
    {"Note", 8, 24, 776, 16},
    {"Tabs", 4, 42, 784, 532},
    // View 1.
    {"TrialPlan", 4, 4, 530, 494},
    {"NextTrial", 542, 6, 228, 30},
    {"Play", 542, 42, 110, 28},
    {"Rewind", 660, 42, 110, 28},
    {"Pace", 542, 80, 228, 16},
    {"PaceSlider", 542, 98, 228, 22},
    {"TrialLine", 542, 128, 228, 58},
    {"Means", 542, 190, 228, 304},
    // View 2.
    {"RankCaption", 8, 9, 80, 16},
    {"RankBox", 90, 5, 60, 24},
    {"Estimate", 4, 34, 770, 464},
};

// How each control follows the window's extra width and height: it moves
// right, or grows.
struct Anchor
{
    const char *name;
    // moveX shifts the control right by the extra width, growX widens it by that amount, and growY
    // makes it taller by the extra height.
    bool moveX;
    bool growX;
    bool growY;
};

// Controls placed by other tables, such as Importance or Coverage, are listed here too; a name
// with no matching child is skipped.
constexpr Anchor Anchors[] = {
    {"Caption", false, true, false},
    {"Note", false, true, false},
    {"Tabs", false, true, true},
    {"TrialPlan", false, true, true},
    {"NextTrial", true, false, false},
    {"Play", true, false, false},
    {"Rewind", true, false, false},
    {"Pace", true, false, false},
    {"PaceSlider", true, false, false},
    {"TrialLine", true, false, false},
    {"Means", true, false, true},
    {"Estimate", false, true, true},
    {"Importance", false, true, true},
    {"ImportanceScroll", true, false, true},
    {"Pairs", false, true, true},
    {"Coverage", false, true, true},
    {"RepeatProgress", false, true, false},
};

// The place a control was given at the design's size.
const char *const DesignPlace = "designPlace";

} // namespace

std::span<const ControlPlace> explorationPlaces()
{
    return Places;
}

void stretchExplorationControls(QWidget &window, QSize extra)
{
    // A window smaller than the design leaves controls at their design places rather than
    // shrinking them.
    const int dw = std::max(0, extra.width());
    const int dh = std::max(0, extra.height());
    for (const Anchor &anchor : Anchors) {
        // findChild searches the whole tree below the window, so controls on the tab pages are
        // found from it.
        auto *control = window.findChild<QWidget *>(QString::fromLatin1(anchor.name));
        if (control == nullptr)
            continue;
        // Each control's own table placed it at the design's size; that place
        // is the start of every later one.
        if (!control->property(DesignPlace).isValid())
            control->setProperty(DesignPlace, control->geometry());
        // Example: ImportanceScroll is at 500, 34, 274 by 464. With 100 more width and 50 more
        // height, it moves to x 600 and becomes 514 high, while Importance widens from 492 to 592,
        // keeping the 4-pixel gap between them.
        QRect place = control->property(DesignPlace).toRect();
        if (anchor.moveX)
            place.translate(dw, 0);
        if (anchor.growX)
            place.setWidth(place.width() + dw);
        if (anchor.growY)
            place.setHeight(place.height() + dh);
        control->setGeometry(place);
    }
}

void tieExplorationCaptions(QWidget &window)
{
    struct Caption
    {
        const char *caption;
        const char *field;
    };
    static constexpr Caption Captions[] = {
        {"RankCaption", "RankBox"},
        {"OrderCaption", "Order"},
        {"PairFormCaption", "PairForm"},
        {"RepeatCaption", "Repetitions"},
    };
    for (const Caption &c : Captions) {
        auto *caption = window.findChild<QLabel *>(QString::fromLatin1(c.caption));
        auto *field = window.findChild<QWidget *>(QString::fromLatin1(c.field));
        // A pair whose caption or field is missing is skipped.
        if (caption != nullptr && field != nullptr)
            tieCaption(*caption, *field);
    }
    auto *pace = window.findChild<QLabel *>(QStringLiteral("Pace"));
    auto *slider = window.findChild<QWidget *>(QStringLiteral("PaceSlider"));
    if (pace != nullptr && slider != nullptr) {
        pace->setBuddy(slider);
        slider->setAccessibleName(QStringLiteral("Темп показа испытаний"));
    }
}

QPoint besideWindow(const QRect &workFrame, QSize size, const QRect &screen)
{
    QPoint at;
    // right() is the last pixel column, hence the +1. A work frame from 100 to 699 puts the new
    // window at 700, which fits when 700 plus its width is at most the screen's right edge plus
    // one.
    if (workFrame.right() + 1 + size.width() <= screen.right() + 1)
        at = QPoint(workFrame.right() + 1, workFrame.top());
    else if (workFrame.left() - size.width() >= screen.left())
        at = QPoint(workFrame.left() - size.width(), workFrame.top());
    else
        at = workFrame.topLeft() + QPoint(40, 40);
    // On the screen as far as it fits; the top-left corner wins.
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - size.width())));
    // Clamping to the far edge first and the near edge last means a window larger than the screen
    // keeps its top-left corner on the screen.
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - size.height())));
    return at;
}

} // namespace netrel
