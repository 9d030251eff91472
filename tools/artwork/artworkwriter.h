#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace netrel {

// Saves the pictures below the repository root and remembers which ones are
// built-in resources, so that the resource list always matches the files.
class ArtworkWriter final
{
public:
    explicit ArtworkWriter(QString repoRoot);

    // A file the program reads at run time, e.g. "data/images/graphfon.bmp".
    void saveData(const QImage &image, const QString &relativePath);
    // A built-in picture, written to resources/<alias> and listed in netrel.qrc.
    void saveResource(const QImage &image, const QString &alias);
    // Writes resources/netrel.qrc listing every file below resources/.
    void writeResourceList();

    bool failed() const { return m_failed; }
    int fileCount() const { return m_fileCount; }

private:
    void save(const QImage &image, const QString &relativePath);
    void report(const QString &message);

    QString m_root;
    QStringList m_aliases;
    int m_fileCount = 0;
    bool m_failed = false;
};

} // namespace netrel
