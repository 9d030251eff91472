// netrel-artwork <repo-root>: draws every picture of the program and writes
// it below data/ and resources/ of the given repository.

#include "artcanvas.h"
#include "artworkwriter.h"
#include "availabilityplot.h"
#include "bulbpictures.h"
#include "chartpictures.h"
#include "creditspicture.h"
#include "cursors.h"
#include "glyphs.h"
#include "networkfigures.h"
#include "picturebuttons.h"
#include "startpicture.h"
#include "stationpictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: netrel-artwork <repo-root>\n");
        return 2;
    }
    const QFileInfo root(arguments.at(1));
    // The root must be the repository, not a guess that scatters files elsewhere.
    if (!root.isDir() ||
        !QFileInfo(QDir(root.absoluteFilePath()), QStringLiteral("CMakeLists.txt")).exists()) {
        std::fprintf(stderr, "netrel-artwork: %s is not the netrel repository root\n",
                     qPrintable(arguments.at(1)));
        return 2;
    }

    netrel::ArtworkWriter writer(root.absoluteFilePath());
    // Every picture at 1x, then its twin for high-density screens. The
    // cursors stay 1x: X11 cursors are monochrome bitmaps of their own size.
    netrel::writeCursors(writer);
    for (const int scale : {1, 2}) {
        netrel::setArtScale(scale);
        netrel::writeChartPictures(writer);
        netrel::writeStationPictures(writer);
        netrel::writeGlyphs(writer);
        netrel::writePictureButtons(writer);
        netrel::writeStartPicture(writer);
        netrel::writeCreditsPicture(writer);
        netrel::writeBulbPictures(writer);
        netrel::writeNetworkFigures(writer);
        netrel::writeAvailabilityPlot(writer);
    }
    writer.writeResourceList();

    std::printf("netrel-artwork: %d files written\n", writer.fileCount());
    return writer.failed() ? 1 : 0;
}
