#pragma once

#include "ui/dialogs.h"

#include <QStringList>
#include <functional>
#include <random>

namespace netrel {

// Message boxes for the random-use run: nothing is shown, each warning is
// answered OK or Cancel at random, and now and then the timers are let tick
// while a box "waits", as the real boxes allow. The last few texts are kept
// for the failure log.
class RandomDialogs final : public Dialogs
{
public:
    explicit RandomDialogs(std::uint32_t seed);

    void message(const QString &text) override;
    bool warning(const QString &text, QPoint topLeft) override;
    void error(const QString &text) override;
    bool question(const QString &text) override;
    // File dialogs are always cancelled: the random run writes no files.
    QString saveFileName(const QString &title, const QString &suggested,
                         const QString &filter) override;
    QString openFileName(const QString &title, const QString &folder,
                         const QString &filter) override;

    // Runs while a box is open, when the dice say so.
    void setWhileOpen(std::function<void()> whileOpen) { m_whileOpen = std::move(whileOpen); }

    // Boxes since the last call of takeCount().
    int takeCount();
    int errorCount() const { return m_errors; }
    const QStringList &recentTexts() const { return m_recent; }

private:
    void record(const QString &kind, const QString &text);

    std::mt19937 m_random;
    std::function<void()> m_whileOpen;
    QStringList m_recent;
    int m_count = 0;
    int m_errors = 0;
    int m_depth = 0;
};

} // namespace netrel
