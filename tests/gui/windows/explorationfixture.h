#pragma once

// The work, editor and comparison windows with the exploration window
// beside them, as start-up makes them.

#include "paintedtext.h"
#include "widgets/paintedview.h"
#include "windowfixture.h"
#include "windows/explorationwindow.h"

#include <QAction>
#include <memory>

namespace netrel::testing {

inline constexpr int ExplorationPatience = 60000; // ms; background counts under sanitizers

class ExplorationFixture : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        form8 = std::make_unique<ExplorationWindow>(store, windows, ',', changes, dialogs);
        windows.explorationWindow = form8.get();
    }
    void TearDown() override
    {
        windows.explorationWindow = nullptr;
        form8.reset();
        WindowFixture::TearDown();
    }

    // The lab's ring of five with the chord 1-3 (data/examples/ring5.net).
    void makeLabRing(int e)
    {
        makeNetwork(e, {{200, 100}, {450, 80}, {600, 260}, {380, 430}, {150, 330}},
                    {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {1, 3}});
    }

    template <typename T> T *explore(const char *name) const { return control<T>(*form8, name); }
    PaintedView *view(const char *name) const { return explore<PaintedView>(name); }

    // Everything view `name` writes, joined by blanks.
    QString viewText(const char *name) const
    {
        const PaintedView *v = view(name);
        return paintedTexts(v->paintFunction(), QSizeF(v->size())).join(QLatin1Char(' '));
    }

    void waitForCount() const
    {
        QTRY_VERIFY_WITH_TIMEOUT(!form8->counting(), ExplorationPatience);
        QTRY_VERIFY_WITH_TIMEOUT(view("Importance")->hasDrawing(), ExplorationPatience);
    }

    std::unique_ptr<ExplorationWindow> form8;
};

} // namespace netrel::testing
