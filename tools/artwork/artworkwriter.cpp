/*
 * Writes drawn images below a repository root. saveData and saveResource both go through save,
 * which adds "@2x" for images with a pixel ratio of 2, creates the folders and encodes by file
 * suffix. saveResource also records the alias, and writeResourceList writes netrel.qrc from those
 * aliases plus a scan of resources/, so it belongs after the saves. Failures do not stop the run:
 * report sets the failed flag, and only successful writes, the list included, raise the file
 * count.
 */
#include "artworkwriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>
#include <utility>

namespace netrel {

ArtworkWriter::ArtworkWriter(QString repoRoot) : m_root(std::move(repoRoot)) {}

void ArtworkWriter::saveData(const QImage &image, const QString &relativePath)
{
    save(image, relativePath);
}

void ArtworkWriter::saveResource(const QImage &image, const QString &alias)
{
    save(image, QStringLiteral("resources/") + alias);
    // The alias is recorded even when save fails. For a 2x image it is the plain name; the "@2x"
    // file enters the list through the folder scan.
    m_aliases.append(alias);
}

void ArtworkWriter::save(const QImage &image, const QString &relativePath)
{
    QString path = QDir(m_root).filePath(relativePath);
    // A picture drawn at twice the scale is the twin "name@2x.ext".
    if (image.devicePixelRatio() == 2.0) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        path.insert(dot, QStringLiteral("@2x"));
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        report(QStringLiteral("cannot create the folder of ") + path);
        return;
    }
    // The suffix is lowercased, so "X.JPG" is encoded the same way as "x.jpg".
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool written = false;
    if (suffix == QLatin1String("bmp")) {
        // An opaque 32-bit image is written by Qt as a 24-bit BMP.
        written = image.convertToFormat(QImage::Format_RGB32).save(path, "BMP");
    } else if (suffix == QLatin1String("jpg")) {
        // Converting to RGB32 drops any alpha before JPEG encoding at quality 92.
        written = image.convertToFormat(QImage::Format_RGB32).save(path, "JPG", 92);
    } else if (suffix == QLatin1String("png")) {
        // PNG keeps the image's own format, alpha included.
        written = image.save(path, "PNG");
    } else {
        report(QStringLiteral("unknown picture type: ") + path);
        return;
    }
    if (!written) {
        report(QStringLiteral("cannot write ") + path);
        return;
    }
    ++m_fileCount;
}

void ArtworkWriter::writeResourceList()
{
    // Files placed in resources/ by hand (texts, a teacher's replacement
    // pictures) are built in as well, so the list covers the whole folder.
    const QDir folder(QDir(m_root).filePath(QStringLiteral("resources")));
    QStringList aliases = m_aliases;
    QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        // Aliases are paths relative to resources/, such as "pictures/bulb.jpg". The filter skips
        // the list file itself and paths that begin with a dot.
        const QString alias = folder.relativeFilePath(files.next());
        if (alias != QLatin1String("netrel.qrc") && !alias.startsWith(QLatin1Char('.')))
            aliases.append(alias);
    }
    // Recorded aliases usually show up in the scan as well, hence the dedup. Sorting keeps the
    // file identical across runs.
    aliases.removeDuplicates();
    aliases.sort();
    const QString path = folder.filePath(QStringLiteral("netrel.qrc"));
    // QSaveFile replaces the old file only on commit, so a failed write leaves the previous list
    // in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        report(QStringLiteral("cannot write ") + path);
        return;
    }
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString &alias : aliases)
        out << "    <file alias=\"" << alias << "\">" << alias << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    out.flush();
    if (!file.commit()) {
        report(QStringLiteral("cannot write ") + path);
        return;
    }
    ++m_fileCount;
}

void ArtworkWriter::report(const QString &message)
{
    m_failed = true;
    std::fprintf(stderr, "netrel-artwork: %s\n", qPrintable(message));
}

} // namespace netrel
