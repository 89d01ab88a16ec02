// Hostile metafiles as big as the read limit lets them be: loading and
// drawing each at its natural size, beside reading the same file's bytes.
// Past the bounds on saved states, objects, points and what drawing it
// costs, a file is refused at once (`loaded` 0: the time is that of the
// refusal, and the page paints an empty control); within them it loads and
// draws. Beside that, the path the designer takes: the picture control in
// its scrolled page, painting the picture the first time and then again as
// the page scrolls.
#include "benchmarks/PeakMemory.h"
#include "calendar-controls/picture/TImageKal.h"
#include "platform/files/FileSystem.h"
#include "platform/test-support/MetafileFixtures.h"
#include "platform/test-support/PhotoFixtures.h"
#include "platform/pictures/Picture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <functional>

namespace {

QTemporaryDir *g_dir = nullptr;

QString written(const QString &name, const std::function<QByteArray()> &make)
{
    const QString path = g_dir->filePath(name);
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(make());
    }
    return path;
}

void readOnly(benchmark::State &state, const QString &path)
{
    double peak = 0;
    for (auto _ : state)
        peak = std::max(peak, peakMegabytesOf([&path] { benchmark::DoNotOptimize(FileSystem::readWholeFile(path)); }));
    state.counters["peak_MB_above_idle"] = peak;
    state.counters["file_MB"] = double(QFile(path).size()) / (1 << 20);
}

void loadAndDraw(benchmark::State &state, const QString &path)
{
    double peak = 0;
    bool loaded = false;
    for (auto _ : state)
        peak = std::max(peak, peakMegabytesOf([&] {
            const Result<Picture> picture = Picture::load(path);
            loaded = bool(picture);
            if (picture)
                benchmark::DoNotOptimize(picture->toImage());
        }));
    state.counters["peak_MB_above_idle"] = peak;
    state.counters["loaded"] = loaded;
}

// The month page: the picture control at its place in a page that scrolls.
struct Page
{
    // Where the page shows the picture whole, and where none of it.
    static constexpr int InView = 200;
    static constexpr int OutOfView = 800;

    Page()
    {
        area.resize(800, 600);
        auto *page = new QWidget;
        page->resize(780, 1400);
        control = new TImageKal(page);
        control->setGeometry(40, 500, 502, 250);
        area.setWidget(page);
        area.verticalScrollBar()->setValue(InView);
        area.show();
        QApplication::processEvents();
    }

    QScrollArea area;
    TImageKal *control = nullptr;
};

// The first paint of the loaded picture in the page (the time of loading it
// is not counted), or, with `scrolls`, the time of ten scrolls after it that
// take the picture out of view and bring it back, each painted as the event
// loop paints it.
void inThePage(benchmark::State &state, const QString &path, bool scrolls)
{
    Page page;
    const Result<Picture> picture = Picture::load(path);
    state.counters["loaded"] = bool(picture);
    for (auto _ : state) {
        state.PauseTiming();
        page.control->Clear();
        page.control->repaint();
        if (picture)
            page.control->setFileName(path, *picture);
        if (scrolls)
            page.control->repaint();
        state.ResumeTiming();
        if (!scrolls) {
            page.control->repaint();
            continue;
        }
        for (int step = 0; step < 10; ++step) {
            page.area.verticalScrollBar()->setValue(step % 2 ? Page::InView : Page::OutOfView);
            QApplication::processEvents();
        }
    }
}

using namespace MetafileFixtures;

// 60 MB of nested SAVEDC records, 6 bytes each.
QString saves() { return written("saves.wmf", [] { return nestedSaves(false, 10'000'000); }); }
// 100 MB of palettes, 10 bytes each.
QString palettes() { return written("palettes.wmf", [] { return objectFlood(false, 10'000'000); }); }
// 40 MB: one hairline polyline of 5 M points (of 8 bytes as 32-bit points;
// here 16-bit, 20 MB), past the points a record may hold: refused.
QString polyline() { return written("polyline.emf", [] { return longPolylines(1, 5'000'000, 0, 1000); }); }
// 250 MB: polylines of as many points as a record may hold, past the points
// a file may hold: refused.
QString pastFilePoints() { return written("past.emf", [] { return longPolylines(240, 262'144, 3, 1000); }); }
// 16 MB: as many points as a file may hold, in polylines 3 wide whose lines
// zigzag over 100 pixels, each crossing all the others: refused for what
// drawing it costs.
QString wideLines() { return written("wide.emf", [] { return longPolylines(16, 262'144, 3, 100); }); }
// The same drawn as hairlines, within what drawing may cost: loaded and drawn.
QString hairlines() { return written("hairlines.emf", [] { return longPolylines(16, 262'144, 0, 100); }); }
// The same with no two lines alike, so none is drawn only once for many:
// the wide lines refused, the hairlines drawn.
QString distinctWideLines() { return written("distinct-wide.emf", [] { return distinctLongPolylines(16, 262'144, 3, 100); }); }
QString distinctHairlines() { return written("distinct-hairlines.emf", [] { return distinctLongPolylines(16, 262'144, 0, 100); }); }
// The same, dashed, and as beziers through those points: all refused for
// what drawing them costs (a bezier's cost is that of its flattened points).
QString distinctDashedLines() { return written("distinct-dashed.emf", [] { return distinctLongPolylines(16, 262'144, 3, 100, U_PS_DASH); }); }
QString distinctWideCurves() { return written("distinct-curves.emf", [] { return distinctLongPolylines(16, 262'144, 3, 100, U_PS_SOLID, U_EMR_POLYBEZIER16); }); }
QString distinctCurves() { return written("distinct-hair-curves.emf", [] { return distinctLongPolylines(16, 262'144, 0, 100, U_PS_SOLID, U_EMR_POLYBEZIER16); }); }
// A path at its bound of points, saved as often as the states may hold it.
QString pathCopies() { return written("path.emf", [] { return savedPathCopies(262'000, 15); }); }
// Wide lines as many as what drawing may cost lets through, plain and
// dashed: the slowest wide pens that still load.
QString wideLinesWithinCost() { return written("wide-within-cost.emf", [] { return longPolylines(16, 10'800, 3, 100); }); }
QString dashedLinesWithinCost()
{
    return written("dashed-within-cost.emf", [] { return distinctLongPolylines(16, 3'500, 3, 100, U_PS_DASH); });
}

// A camera's photo, larger than the page shows.
QString photo()
{
    const QString path = g_dir->filePath(QStringLiteral("photo.jpg"));
    if (!QFile::exists(path))
        PhotoFixtures::writePhoto(path, QSize(8000, 6000));
    return path;
}

#define IN_THE_PAGE(name, file)                                                                                      \
    void name##_FirstPaintInThePage(benchmark::State &state) { inThePage(state, file(), false); }                  \
    BENCHMARK(name##_FirstPaintInThePage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);               \
    void name##_TenScrollsInThePage(benchmark::State &state) { inThePage(state, file(), true); }                   \
    BENCHMARK(name##_TenScrollsInThePage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

#define PAIR(name, file)                                                                                             \
    void name##_ReadBytes(benchmark::State &state) { readOnly(state, file()); }                                     \
    BENCHMARK(name##_ReadBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);                         \
    void name##_LoadAndDraw(benchmark::State &state) { loadAndDraw(state, file()); }                                \
    BENCHMARK(name##_LoadAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);                       \
    IN_THE_PAGE(name, file)

PAIR(WmfOf60MBOfSaves, saves)
PAIR(WmfOf100MBOfPalettes, palettes)
PAIR(EmfPolylineOf5MPoints, polyline)
PAIR(Emf250MBOfPolylines, pastFilePoints)
PAIR(EmfOf4MPointsInWideLines, wideLines)
PAIR(EmfOf4MPointsInHairlines, hairlines)
PAIR(EmfOf4MDistinctPointsInWideLines, distinctWideLines)
PAIR(EmfOf4MDistinctPointsInHairlines, distinctHairlines)
PAIR(EmfOf4MDistinctPointsInDashedWideLines, distinctDashedLines)
PAIR(EmfOf4MDistinctPointsInWideCurves, distinctWideCurves)
PAIR(EmfOf4MDistinctPointsInHairlineCurves, distinctCurves)
PAIR(EmfPathSavedAtItsBounds, pathCopies)
PAIR(EmfWideLinesWithinTheCost, wideLinesWithinCost)
PAIR(EmfDashedWideLinesWithinTheCost, dashedLinesWithinCost)
IN_THE_PAGE(Photo8000x6000, photo)

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
