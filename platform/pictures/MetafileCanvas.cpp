#include "platform/pictures/MetafileCanvas.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPaintEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include <uemf.h>

namespace {

// Qt takes no wider pen; a larger font than this has no use in a picture and
// only makes the drawing slow.
constexpr double LargestPen = (1 << 15) - 1;
constexpr int64_t LargestFont = 1 << 14;
// Qt's glyph cache fails on glyphs this many device pixels high and more;
// those are drawn as outlines.
constexpr double LargestCachedGlyph = 1024;
// What drawing programs stay far below: deeper saves, more live objects or
// longer paths mark a file damaged. Path and clip elements held in all the
// saved states together are bounded too, since each save may keep a copy.
constexpr size_t LargestSavedStates = 1 << 16;
constexpr size_t LargestObjects = 1 << 16;
constexpr uint64_t LargestPathElements = 1 << 18;
constexpr uint64_t LargestHeldElements = 1 << 22;
// Bounds what is drawn on a device whose size is not known (a recording).
constexpr double Everywhere = 1e7;
// Qt's raster fills a wide line's outline at once, at a cost that grows
// with how often its edges cross on a row: a long line that crosses itself
// takes minutes. So no more pieces than this go into one outline there;
// pieces drawn again over the same pixels in the same opaque pen change
// none. (A printer or a recording takes the outline whole.)
constexpr qsizetype ChunkPieces = 64;
// Below this a scale is taken for none.
constexpr double Tiny = 1e-9;
// What drawing costs Qt's raster on a desktop of today, in nanoseconds,
// as measured: for each point of a shape (a curve's as flattened; reading
// plays each point once aside before it is drawn), for each pixel along
// its edges, and for each pixel it covers. A picture
// that costs more than the budget at its own size (the size the designer
// shows it at; other sizes cost no more pixels of it) is damaged, so that
// none takes more than about two seconds to draw.
namespace Cost {
constexpr double ReadPoint = 175;
constexpr double FillPoint = 50;
constexpr double FillEdge = 3;
constexpr double HairlinePoint = 50;
constexpr double WidePoint = 1700;
constexpr double Hairline = 3;
constexpr double Wide = 60;
constexpr double Dashes = 3;
constexpr double Pixel = 0.25;
constexpr uint64_t Budget = 1'400'000'000;
} // namespace Cost
// Standard dashes of a pen one pixel wide, in pixels.
const std::vector<double> CosmeticDash{18, 6};
const std::vector<double> CosmeticDot{3, 3};
const std::vector<double> CosmeticDashDot{9, 6, 3, 6};
const std::vector<double> CosmeticDashDotDot{9, 3, 3, 3, 3, 3};
const std::vector<double> Alternate{1, 1};
// In pen widths: the dot a dash of no length leaves with a round end.
constexpr double ShortestDash = 1e-3;

QPainterPath rectPath(const QRectF &box)
{
    QPainterPath path;
    path.addRect(box);
    return path;
}

// Every figure closed, as a fill closes them.
QPainterPath closedFigures(const QPainterPath &path)
{
    QPainterPath closed;
    closed.setFillRule(path.fillRule());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            closed.closeSubpath();
            closed.moveTo(e);
        } else if (e.isLineTo()) {
            closed.lineTo(e);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            closed.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    closed.closeSubpath();
    return closed;
}

// The figure a shape that starts at the current position continues.
void appendContinuing(QPainterPath &path, const QPainterPath &shape)
{
    if (shape.elementCount() == 0)
        return;
    const QPointF start = shape.elementAt(0);
    if (path.elementCount() == 0 || path.currentPosition() != start)
        path.moveTo(start);
    for (int i = 1; i < shape.elementCount(); ++i) {
        const QPainterPath::Element e = shape.elementAt(i);
        if (e.isLineTo()) {
            path.lineTo(e);
        } else if (e.isCurveTo() && i + 2 < shape.elementCount()) {
            path.cubicTo(e, shape.elementAt(i + 1), shape.elementAt(i + 2));
            i += 2;
        } else if (e.isMoveTo()) {
            path.moveTo(e);
        }
    }
}


// The part of the segment from `a` to `b` inside `area`, as the stretch
// [t0, t1] of it; false when none is.
bool clipSegment(const QPointF &a, const QPointF &b, const QRectF &area, double &t0, double &t1)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    t0 = 0;
    t1 = 1;
    // One edge at a time: `p` how fast the segment runs out of it, `q` how far inside it starts.
    const auto edge = [&t0, &t1](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return edge(-dx, a.x() - area.left()) && edge(dx, area.right() - a.x()) && edge(-dy, a.y() - area.top())
           && edge(dy, area.bottom() - a.y());
}

// A stretch of a figure inside the area to draw, and how far along the
// figure it starts (where its dash pattern stands).
struct Run
{
    QPolygonF points;
    double start;
};

// The stretches of a polyline (a closed one ends on its first point) that
// lie inside `area`. A closed figure cut somewhere keeps its join at its
// first point: the stretch that ends there goes on into the one that starts there.
void addRuns(std::vector<Run> &runs, const QPolygonF &figure, const QRectF &area)
{
    const size_t first = runs.size();
    const bool closed = figure.size() > 2 && figure.first() == figure.last();
    bool running = false;
    bool fromStart = false;
    double done = 0;
    for (qsizetype i = 0; i + 1 < figure.size(); ++i) {
        const QPointF a = figure[i];
        const QPointF b = figure[i + 1];
        const double length = QLineF(a, b).length();
        double t0 = 0;
        double t1 = 1;
        if (clipSegment(a, b, area, t0, t1)) {
            if (!running || t0 > 0)
                runs.push_back({QPolygonF{a + (b - a) * t0}, done + length * t0});
            fromStart = fromStart || (i == 0 && t0 == 0);
            runs.back().points.append(b + (a - b) * (1 - t1));
            running = t1 == 1;
        } else {
            running = false;
        }
        done += length;
    }
    if (closed && running && fromStart && runs.size() - first > 1) {
        Run &last = runs.back();
        const QPolygonF &head = runs[first].points;
        last.points.append(QPolygonF(head.begin() + 1, head.end()));
        runs[first] = std::move(last);
        runs.pop_back();
    }
}

// How near a flattened curve keeps to the curve, in device pixels.
constexpr double Flatness = 0.5;
// No curve is cut into more pieces than this, however large.
constexpr int MostCurvePieces = 1 << 10;
// A curve that cannot be seen is cut into this many, which measure its
// length closely enough for a dash pattern that runs on past it.
constexpr int UnseenCurvePieces = 8;
// Past this many points in one path its further curves are cut into as few.
constexpr qsizetype MostFlattenedPoints = 1 << 21;

// How many straight pieces keep the cubic bezier from `p0` through `p1` and
// `p2` to `p3` within Flatness of the curve on the device (`scale` being
// device pixels per unit along each axis): a curve's second differences
// bound how far it strays.
int curvePieces(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3, const QPointF &scale)
{
    const auto onDevice = [&scale](const QPointF &p) {
        const double x = p.x() * scale.x();
        const double y = p.y() * scale.y();
        return x * x + y * y;
    };
    const double bend = std::sqrt(std::max(onDevice(p0 - 2 * p1 + p2), onDevice(p1 - 2 * p2 + p3)));
    const double wanted = std::ceil(std::sqrt(0.75 * bend / Flatness));
    return std::isfinite(wanted) ? int(std::clamp(wanted, 1.0, double(MostCurvePieces))) : 1;
}

// Appends that curve's `pieces` pieces' ends to `points`.
void flattenCurve(QPolygonF &points, const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3,
                  int pieces)
{
    for (int i = 1; i <= pieces; ++i) {
        const double t = double(i) / pieces;
        const double u = 1 - t;
        points.append(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
}

// The figures of a path as polylines in its own units: the curves that
// reach into `area` flattened finely enough for the device (`scale` device
// pixels a unit), the others in a few pieces.
std::vector<QPolygonF> figuresOf(const QPainterPath &path, const QRectF &area, const QPointF &scale)
{
    std::vector<QPolygonF> figures;
    qsizetype points = 0;
    const int elements = path.elementCount();
    for (int i = 0; i < elements; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() || figures.empty())
            figures.emplace_back();
        QPolygonF &figure = figures.back();
        if (e.isCurveTo() && i > 0 && i + 2 < elements) {
            const QPointF p0 = path.elementAt(i - 1);
            const QPointF p2 = path.elementAt(i + 1);
            const QPointF p3 = path.elementAt(i + 2);
            const QRectF hull = QPolygonF{p0, e, p2, p3}.boundingRect();
            const bool seen = hull.intersects(area) && points < MostFlattenedPoints;
            const int pieces = seen ? curvePieces(p0, e, p2, p3, scale) : UnseenCurvePieces;
            if (figure.isEmpty())
                figure.append(p0);
            flattenCurve(figure, p0, e, p2, p3, pieces);
            points += pieces;
            i += 2;
        } else {
            figure.append(e);
            ++points;
        }
    }
    return figures;
}

// Clips a closed polygon to `area` edge by edge; inside the area the
// result fills alike by either rule.
QPolygonF clipPolygon(const QPolygonF &polygon, const QRectF &area)
{
    QPolygonF result = polygon;
    const auto clipBy = [&result](const auto &inside, const auto &cross) {
        if (result.isEmpty())
            return;
        QPolygonF out;
        QPointF from = result.last();
        for (const QPointF &to : std::as_const(result)) {
            if (inside(to)) {
                if (!inside(from))
                    out.append(cross(from, to));
                out.append(to);
            } else if (inside(from)) {
                out.append(cross(from, to));
            }
            from = to;
        }
        result = std::move(out);
    };
    const auto atX = [](double x) {
        return [x](const QPointF &a, const QPointF &b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    const auto atY = [](double y) {
        return [y](const QPointF &a, const QPointF &b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    clipBy([&](const QPointF &p) { return p.x() >= area.left(); }, atX(area.left()));
    clipBy([&](const QPointF &p) { return p.x() <= area.right(); }, atX(area.right()));
    clipBy([&](const QPointF &p) { return p.y() >= area.top(); }, atY(area.top()));
    clipBy([&](const QPointF &p) { return p.y() <= area.bottom(); }, atY(area.bottom()));
    return result;
}

// Boxes united pairwise, so that many cost no more than sorting them would.
QRegion united(std::vector<QRegion> regions)
{
    if (regions.empty())
        return {};
    while (regions.size() > 1) {
        std::vector<QRegion> next;
        for (size_t i = 0; i + 1 < regions.size(); i += 2)
            next.push_back(regions[i].united(regions[i + 1]));
        if (regions.size() % 2)
            next.push_back(regions.back());
        regions = std::move(next);
    }
    return regions.front();
}

} // namespace

MetafileCanvas::MetafileCanvas(QPainter &painter, const QTransform &deviceToPicture, double devicePerMm,
                               QSize pictureSize)
    : m_painter(painter), m_base(painter.worldTransform()), m_deviceToPicture(deviceToPicture),
      m_devicePerMm(devicePerMm), m_picture(QPointF(0, 0), QSizeF(pictureSize))
{
    const QPaintDevice *device = painter.device();
    m_view = device && device->devType() != QInternal::Picture
                 ? QRectF(0, 0, device->width(), device->height())
                 : QRectF(-Everywhere, -Everywhere, 2 * Everywhere, 2 * Everywhere);
    if (painter.hasClipping())
        m_view &= m_base.mapRect(painter.clipBoundingRect());
    // Nothing past the picture shows, wherever the caller draws it.
    m_view &= m_base.mapRect(m_picture).adjusted(-1, -1, 1, 1);
    bool invertible = false;
    const QTransform toPicture = m_base.inverted(&invertible);
    m_visible = invertible ? toPicture.mapRect(m_view) : QRectF();
    // The clip the caller set stays; the file's own clip is set on top of it.
    m_painter.save();
}

MetafileCanvas::~MetafileCanvas()
{
    m_painter.restore();
}

QRectF MetafileCanvas::box(double left, double top, double right, double bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

double MetafileCanvas::degrees(const QRectF &box, const QPointF &p)
{
    const QPointF c = box.center();
    return std::atan2(-(p.y() - c.y()) / box.height(), (p.x() - c.x()) / box.width()) * 180 / M_PI;
}

QPen MetafileCanvas::makePen(uint32_t style, double width, const QColor &color, const std::vector<double> &dashes)
{
    QPen pen(color, std::clamp(std::abs(width), 0.0, LargestPen));
    // Round ends and joins unless the pen asks for others.
    const uint32_t cap = style & U_PS_ENDCAP_MASK;
    pen.setCapStyle(cap == U_PS_ENDCAP_SQUARE ? Qt::SquareCap : cap == U_PS_ENDCAP_FLAT ? Qt::FlatCap : Qt::RoundCap);
    const uint32_t join = style & U_PS_JOIN_MASK;
    // A miter past the limit is bevelled, as SVG's is.
    pen.setJoinStyle(join == U_PS_JOIN_BEVEL ? Qt::BevelJoin : join == U_PS_JOIN_MITER ? Qt::SvgMiterJoin : Qt::RoundJoin);
    const bool cosmetic = pen.widthF() == 0;
    // Qt measures dashes in pen widths (pixels for a pen of width 0).
    const auto dashed = [&pen, cosmetic](const std::vector<double> &lengths, double unit) {
        QList<qreal> pattern;
        double total = 0;
        for (const double length : lengths) {
            double inWidths = std::isfinite(length) ? std::abs(length) / unit : 0;
            // Qt draws a dash of no length as nothing, where a round or
            // square end makes it a dot.
            if (pattern.size() % 2 == 0)
                inWidths = std::max(inWidths, ShortestDash);
            pattern.append(inWidths);
            total += inWidths;
        }
        if (pattern.size() % 2)
            pattern += QList<qreal>(pattern);
        // A pattern shorter than the pen is wide (or than a pixel) draws as a solid line.
        if (total >= 1 && std::isfinite(total))
            pen.setDashPattern(pattern);
    };
    const double unit = cosmetic ? 1 : pen.widthF();
    switch (style & U_PS_STYLE_MASK) {
    case U_PS_NULL: pen.setStyle(Qt::NoPen); break;
    case U_PS_DASH: cosmetic ? dashed(CosmeticDash, 1) : pen.setStyle(Qt::DashLine); break;
    case U_PS_DOT: cosmetic ? dashed(CosmeticDot, 1) : pen.setStyle(Qt::DotLine); break;
    case U_PS_DASHDOT: cosmetic ? dashed(CosmeticDashDot, 1) : pen.setStyle(Qt::DashDotLine); break;
    case U_PS_DASHDOTDOT: cosmetic ? dashed(CosmeticDashDotDot, 1) : pen.setStyle(Qt::DashDotDotLine); break;
    case U_PS_ALTERNATE: dashed(Alternate, 1); break;
    case U_PS_USERSTYLE: dashed(dashes, unit); break;
    default: break;
    }
    return pen;
}

QBrush MetafileCanvas::makeBrush(uint32_t style, const QColor &color, uint32_t hatch)
{
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    if (style == U_BS_NULL)
        return Qt::NoBrush;
    if (style == U_BS_HATCHED && hatch < std::size(hatches))
        return QBrush(color, hatches[hatch]);
    return QBrush(color);
}

QFont MetafileCanvas::makeFont(const QString &face, int32_t height, int32_t weight, bool italic, bool underline,
                               bool strikeOut)
{
    QFont font(face);
    const int64_t size = height == 0 ? 12 : std::abs(int64_t(height));
    font.setPixelSize(int(std::min(size, LargestFont)));
    font.setBold(weight >= 600);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

QTransform MetafileCanvas::logicalToDevice() const
{
    double sx = 1;
    double sy = 1;
    switch (m_dc.mapMode) {
    case U_MM_ISOTROPIC:
    case U_MM_ANISOTROPIC:
        sx = m_dc.viewportExtent.width() / m_dc.windowExtent.width();
        sy = m_dc.viewportExtent.height() / m_dc.windowExtent.height();
        if (m_dc.mapMode == U_MM_ISOTROPIC) {
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        break;
    case U_MM_LOMETRIC: sx = m_devicePerMm / 10; sy = -sx; break;
    case U_MM_HIMETRIC: sx = m_devicePerMm / 100; sy = -sx; break;
    case U_MM_LOENGLISH: sx = m_devicePerMm * 0.254; sy = -sx; break;
    case U_MM_HIENGLISH: sx = m_devicePerMm * 0.0254; sy = -sx; break;
    case U_MM_TWIPS: sx = m_devicePerMm * 25.4 / 1440; sy = -sx; break;
    default: break;
    }
    return QTransform::fromTranslate(-m_dc.windowOrigin.x(), -m_dc.windowOrigin.y())
           * QTransform::fromScale(sx, sy)
           * QTransform::fromTranslate(m_dc.viewportOrigin.x(), m_dc.viewportOrigin.y());
}

double MetafileCanvas::apply()
{
    // A pen of width 0 stays Qt's cosmetic hairline, which is also the
    // cheap one to draw however many points a line has.
    applyClip();
    m_painter.setWorldTransform(logicalToPicture() * m_base);
    QPen pen = m_dc.pen;
    pen.setMiterLimit(m_dc.miterLimit);
    m_painter.setPen(pen);
    m_painter.setBrush(m_dc.brush);
    return m_dc.pen.style() == Qt::NoPen ? 0 : m_dc.pen.widthF();
}

void MetafileCanvas::applyClip()
{
    if (!m_clipChanged)
        return;
    m_clipChanged = false;
    m_painter.restore();
    m_painter.save();
    if (m_dc.clip) {
        m_painter.setWorldTransform(QTransform());
        m_painter.setClipRegion(*m_dc.clip, Qt::IntersectClip);
    }
}

QPointF MetafileCanvas::deviceScale() const
{
    const QTransform t = logicalToPicture() * m_base;
    return QPointF(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

double MetafileCanvas::penReach() const
{
    // Half the pen's width, more at a square end's corner or a miter's tip.
    const QPen &pen = m_dc.pen;
    const double spread = std::max(pen.joinStyle() == Qt::SvgMiterJoin ? m_dc.miterLimit : 1.0, M_SQRT2);
    return std::min(pen.widthF() / 2 * spread, Everywhere);
}

QRectF MetafileCanvas::drawArea() const
{
    bool invertible = false;
    const QTransform back = logicalToPicture().inverted(&invertible);
    if (!invertible || m_visible.isEmpty())
        return {};
    // Smoothing reaches a pixel or so past the pen.
    const QPointF scale = deviceScale();
    const double margin = penReach() + 2 / std::max(std::min(scale.x(), scale.y()), Tiny);
    return back.mapRect(m_visible).adjusted(-margin, -margin, margin, margin);
}

bool MetafileCanvas::affordable(const QPainterPath &shape, bool fill)
{
    const QTransform toPicture = logicalToPicture();
    const double scale = std::max(std::hypot(toPicture.m11(), toPicture.m12()), std::hypot(toPicture.m21(), toPicture.m22()));
    const QPen &pen = m_painter.pen();
    const bool stroke = pen.style() != Qt::NoPen;
    const bool cosmetic = pen.widthF() == 0;
    const double width = stroke ? std::max(pen.widthF() * scale, 1.0) : 0;
    const double reach = stroke ? std::min(penReach() * scale, Everywhere) + 1 : 1;
    const QRectF area = m_picture.adjusted(-reach, -reach, reach, reach);
    // The length of the shape's edges inside the picture (a curve's
    // control points' for the curve's), in its pixels, and its points.
    double length = 0;
    double points = 0;
    QPointF from;
    const int elements = shape.elementCount();
    for (int i = 0; i < elements; ++i) {
        const QPainterPath::Element e = shape.elementAt(i);
        const QPointF to = toPicture.map(QPointF(e));
        double t0 = 0;
        double t1 = 1;
        if (!e.isMoveTo() && clipSegment(from, to, area, t0, t1))
            length += QLineF(from, to).length() * (t1 - t0);
        if (e.isCurveTo() && i + 2 < elements)
            points += curvePieces(from, to, toPicture.map(QPointF(shape.elementAt(i + 1))),
                                  toPicture.map(QPointF(shape.elementAt(i + 2))), QPointF(1, 1)) - 1;
        ++points;
        from = to;
    }
    const QRectF covered = toPicture.mapRect(shape.controlPointRect()) & area;
    double cost = points * Cost::ReadPoint;
    if (fill)
        cost += points * Cost::FillPoint + length * Cost::FillEdge
                + covered.width() * covered.height() * Cost::Pixel;
    if (stroke)
        cost += points * (cosmetic ? Cost::HairlinePoint : Cost::WidePoint)
                + length * (cosmetic ? Cost::Hairline : Cost::Wide) * (pen.style() == Qt::SolidLine ? 1 : Cost::Dashes)
                + length * width * Cost::Pixel;
    m_cost += cost;
    return within(uint64_t(m_cost), Cost::Budget);
}

void MetafileCanvas::strokeFigures(const std::vector<QPolygonF> &figures)
{
    QPen pen = m_painter.pen();
    const QRectF area = drawArea();
    std::vector<Run> runs;
    for (const QPolygonF &figure : figures)
        addRuns(runs, figure, area);
    // Each stroke starts its dashes where the pattern stands there; Qt
    // measures it in pen widths, and a hairline's in pixels.
    const bool solid = pen.style() == Qt::SolidLine;
    const QList<qreal> pattern = pen.dashPattern();
    double patternLength = 0;
    for (const qreal dash : pattern)
        patternLength += dash;
    const QPointF scale = deviceScale();
    const double unit = pen.widthF() > 0 ? pen.widthF() : 1 / std::max(std::min(scale.x(), scale.y()), Tiny);
    // Solid stretches are stroked together, as few points at a time as
    // keep Qt's outline cheap to fill.
    const qsizetype most = inChunks() ? ChunkPieces : std::numeric_limits<qsizetype>::max();
    QPainterPath batch;
    const auto stroke = [&](QPolygonF points, double start) {
        if (solid && batch.elementCount() + points.size() > most) {
            m_painter.strokePath(batch, pen);
            batch = QPainterPath();
        }
        if (solid) {
            batch.addPolygon(points);
            return;
        }
        pen.setDashOffset(patternLength > 0 ? std::fmod(start / unit, patternLength) : 0);
        QPainterPath stretch;
        stretch.addPolygon(points);
        m_painter.strokePath(stretch, pen);
    };
    for (const Run &run : runs) {
        const qsizetype pieces = run.points.size() - 1;
        if (pieces <= most) {
            stroke(run.points, run.start);
            continue;
        }
        // A long stretch as chunks that each take in the last piece of
        // the one before, so that every point keeps its join; a closed
        // one's last chunk goes on over its first point.
        const bool closed = run.points.first() == run.points.last();
        double along = run.start;
        for (qsizetype first = 0; first < pieces; first += most) {
            const qsizetype from = first == 0 ? 0 : first - 1;
            const qsizetype to = std::min(first + most, pieces);
            QPolygonF chunk(run.points.begin() + from, run.points.begin() + to + 1);
            if (closed && to == pieces)
                chunk.append(run.points[1]);
            stroke(std::move(chunk), along);
            for (qsizetype i = from; i < to - 1; ++i)
                along += QLineF(run.points[i], run.points[i + 1]).length();
        }
    }
    if (!batch.isEmpty())
        m_painter.strokePath(batch, pen);
}

bool MetafileCanvas::inChunks() const
{
    const QPaintEngine *engine = m_painter.paintEngine();
    return m_painter.pen().widthF() > 0 && engine && engine->type() == QPaintEngine::Raster;
}

bool MetafileCanvas::strokedWhole(const QPainterPath &shape, const QRectF &area) const
{
    return area.contains(shape.controlPointRect()) && (shape.elementCount() <= ChunkPieces || !inChunks());
}

void MetafileCanvas::stroked(const QPainterPath &shape)
{
    const QRectF area = drawArea();
    if (strokedWhole(shape, area))
        m_painter.strokePath(shape, m_painter.pen());
    else
        strokeFigures(figuresOf(shape, area, deviceScale()));
}

void MetafileCanvas::strokeShape(const QPainterPath &shape)
{
    if (m_painter.pen().style() != Qt::NoPen && affordable(shape, false))
        stroked(shape);
}

void MetafileCanvas::drawShape(const QPainterPath &shape)
{
    if (!affordable(shape, m_painter.brush().style() != Qt::NoBrush))
        return;
    if (strokedWhole(shape, drawArea())) {
        m_painter.drawPath(shape);
        return;
    }
    const QPen pen = m_painter.pen();
    m_painter.setPen(Qt::NoPen);
    m_painter.drawPath(shape);
    m_painter.setPen(pen);
    if (pen.style() != Qt::NoPen)
        stroked(shape);
}

bool MetafileCanvas::within(uint64_t count, uint64_t limit)
{
    if (count > limit)
        m_damaged = true;
    return !m_damaged;
}

bool MetafileCanvas::addedToPath(const QPainterPath &shape, bool continues)
{
    if (!m_dc.pathOpen)
        return false;
    if (!within(uint64_t(m_dc.path.elementCount()) + uint64_t(shape.elementCount()), LargestPathElements))
        return true;
    const QPainterPath mapped = logicalToPicture().map(shape);
    if (continues)
        appendContinuing(m_dc.path, mapped);
    else
        m_dc.path.addPath(mapped);
    return true;
}

void MetafileCanvas::lineFromCurrent(const QPainterPath &shape)
{
    if (addedToPath(shape, true))
        return;
    apply();
    strokeShape(shape);
}

// The pen runs inside a box, so the shape covers the box exactly at any
// scale; the box's own outline is what a path gets.
void MetafileCanvas::rectangle(const QRectF &box)
{
    if (m_dc.pathOpen) {
        addedToPath(rectPath(box));
        return;
    }
    const double inset = std::min({apply(), box.width(), box.height()}) / 2;
    drawShape(rectPath(box.adjusted(inset, inset, -inset, -inset)));
}

void MetafileCanvas::ellipse(const QRectF &box)
{
    QPainterPath shape;
    if (m_dc.pathOpen) {
        shape.addEllipse(box);
        addedToPath(shape);
        return;
    }
    const double inset = std::min({apply(), box.width(), box.height()}) / 2;
    shape.addEllipse(box.adjusted(inset, inset, -inset, -inset));
    drawShape(shape);
}

void MetafileCanvas::roundRectangle(const QRectF &box, const QSizeF &corner)
{
    QPainterPath shape;
    const double rx = std::abs(corner.width()) / 2;
    const double ry = std::abs(corner.height()) / 2;
    if (m_dc.pathOpen) {
        shape.addRoundedRect(box, rx, ry);
        addedToPath(shape);
        return;
    }
    const double inset = std::min({apply(), box.width(), box.height()}) / 2;
    shape.addRoundedRect(box.adjusted(inset, inset, -inset, -inset), rx, ry);
    drawShape(shape);
}

void MetafileCanvas::arc(const QRectF &box, const QPointF &start, const QPointF &end, ArcKind kind)
{
    if (box.isEmpty())
        return;
    const double from = degrees(box, start);
    double sweep = degrees(box, end) - from;
    // Counter-clockwise from start to end; the same point twice is the whole ellipse.
    if (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    if (kind == ArcKind::Pie)
        path.moveTo(box.center());
    else
        path.arcMoveTo(box, from);
    path.arcTo(box, from, sweep);
    if (kind != ArcKind::Arc)
        path.closeSubpath();
    if (addedToPath(path))
        return;
    apply();
    if (kind == ArcKind::Arc)
        strokeShape(path);
    else
        drawShape(path);
}

void MetafileCanvas::arcTo(const QRectF &box, double startDegrees, double sweepDegrees)
{
    QPainterPath path(m_dc.current);
    path.arcTo(box, startDegrees, sweepDegrees);
    m_dc.current = path.currentPosition();
    lineFromCurrent(path);
}

void MetafileCanvas::polygon(const QPolygonF &points)
{
    polyPolygon({points}, true);
}

void MetafileCanvas::polyline(const QPolygonF &points)
{
    polyPolygon({points}, false);
}

void MetafileCanvas::polylineTo(const QPolygonF &points)
{
    if (points.isEmpty())
        return;
    QPolygonF line = points;
    line.prepend(m_dc.current);
    m_dc.current = points.last();
    QPainterPath shape;
    shape.addPolygon(line);
    lineFromCurrent(shape);
}

void MetafileCanvas::polyBezier(const QPolygonF &points, bool fromCurrent)
{
    qsizetype at = fromCurrent ? 0 : 1;
    if (points.size() < at)
        return;
    QPainterPath shape(fromCurrent ? m_dc.current : points.first());
    for (; at + 2 < points.size(); at += 3)
        shape.cubicTo(points[at], points[at + 1], points[at + 2]);
    if (fromCurrent) {
        m_dc.current = shape.currentPosition();
        lineFromCurrent(shape);
    } else if (!addedToPath(shape)) {
        apply();
        strokeShape(shape);
    }
}

void MetafileCanvas::polyDraw(const QPolygonF &points, const QByteArray &kinds)
{
    QPainterPath shape(m_dc.current);
    for (qsizetype i = 0; i < points.size() && i < kinds.size(); ++i) {
        const uint8_t kind = uint8_t(kinds[i]);
        if ((kind & ~U_PT_CLOSEFIGURE) == U_PT_MOVETO) {
            shape.moveTo(points[i]);
        } else if ((kind & ~U_PT_CLOSEFIGURE) == U_PT_BEZIERTO && i + 2 < points.size()) {
            shape.cubicTo(points[i], points[i + 1], points[i + 2]);
            i += 2;
        } else {
            shape.lineTo(points[i]);
        }
        if (kind & U_PT_CLOSEFIGURE)
            shape.closeSubpath();
    }
    m_dc.current = shape.currentPosition();
    lineFromCurrent(shape);
}

void MetafileCanvas::polyPolygon(const std::vector<QPolygonF> &polygons, bool closed)
{
    QPainterPath path;
    path.setFillRule(m_dc.fillRule);
    for (const QPolygonF &polygon : polygons) {
        path.addPolygon(polygon);
        if (closed)
            path.closeSubpath();
    }
    if (addedToPath(path))
        return;
    apply();
    if (!closed)
        m_painter.setBrush(Qt::NoBrush);
    const QRectF area = drawArea();
    // Qt draws a single polygon or polyline faster than the same as a path.
    if (polygons.size() == 1 && strokedWhole(path, area)) {
        if (!affordable(path, closed && m_dc.brush.style() != Qt::NoBrush))
            return;
        if (closed)
            m_painter.drawPolygon(polygons.front(), m_dc.fillRule);
        else
            m_painter.drawPolyline(polygons.front());
    } else {
        drawShape(path);
    }
}

void MetafileCanvas::moveTo(const QPointF &to)
{
    m_dc.current = to;
    if (m_dc.pathOpen && within(uint64_t(m_dc.path.elementCount()) + 1, LargestPathElements))
        m_dc.path.moveTo(logicalToPicture().map(to));
}

void MetafileCanvas::lineTo(const QPointF &to)
{
    QPainterPath shape(m_dc.current);
    shape.lineTo(to);
    m_dc.current = to;
    lineFromCurrent(shape);
}

void MetafileCanvas::beginPath()
{
    m_dc.path = QPainterPath();
    m_dc.pathOpen = true;
    m_dc.pathWidened = false;
}

void MetafileCanvas::abortPath()
{
    m_dc.path = QPainterPath();
    m_dc.pathOpen = false;
}

void MetafileCanvas::closeFigure()
{
    if (m_dc.pathOpen)
        m_dc.path.closeSubpath();
}

void MetafileCanvas::widenPath()
{
    if (m_dc.pathOpen || m_dc.pen.style() == Qt::NoPen)
        return;
    // The pen's width in the picture's pixels; a hairline widens to one pixel.
    const double scale = std::sqrt(std::abs(logicalToPicture().determinant()));
    const double width = m_dc.pen.widthF() * scale;
    QPainterPathStroker stroker;
    stroker.setWidth(std::isfinite(width) && width > 0 ? std::min(width, LargestPen) : 1);
    stroker.setJoinStyle(m_dc.pen.joinStyle());
    stroker.setMiterLimit(m_dc.miterLimit);
    stroker.setCapStyle(m_dc.pen.capStyle());
    QPainterPath widened = stroker.createStroke(m_dc.path);
    if (!within(uint64_t(widened.elementCount()), LargestPathElements))
        return;
    m_dc.path = std::move(widened);
    m_dc.pathWidened = true;
}

void MetafileCanvas::drawPath(bool fill, bool stroke)
{
    if (m_dc.pathOpen)
        return;
    QPainterPath path = std::exchange(m_dc.path, QPainterPath());
    bool invertible = false;
    const QTransform back = logicalToPicture().inverted(&invertible);
    if (!invertible || path.isEmpty())
        return;
    path = back.map(fill ? closedFigures(path) : path);
    path.setFillRule(m_dc.pathWidened ? Qt::WindingFill : m_dc.fillRule);
    apply();
    if (!stroke)
        m_painter.setPen(Qt::NoPen);
    if (!fill)
        m_painter.setBrush(Qt::NoBrush);
    drawShape(path);
}

void MetafileCanvas::setClip(std::optional<QRegion> clip)
{
    m_dc.clip = std::move(clip);
    m_clipChanged = true;
}

QRegion MetafileCanvas::regionOf(const QPainterPath &area) const
{
    // The figures one after another, each followed by a line back to the
    // first one's start: the lines there and back cancel out, by either rule.
    const QRectF view = m_view.adjusted(-1, -1, 1, 1);
    QPolygonF all;
    for (QPolygonF figure : figuresOf(area, m_visible, QPointF(m_base.m11(), m_base.m22()))) {
        if (figure.size() < 3)
            continue;
        figure = clipPolygon(m_base.map(figure), view);
        if (figure.isEmpty())
            continue;
        const bool first = all.isEmpty();
        all += figure;
        all.append(figure.first());
        if (!first)
            all.append(all.first());
    }
    return all.isEmpty() ? QRegion() : QRegion(all.toPolygon(), area.fillRule());
}

void MetafileCanvas::combineClip(const QRegion &area, uint32_t mode)
{
    const QRegion everywhere(m_view.toAlignedRect().adjusted(-1, -1, 1, 1));
    const QRegion current = m_dc.clip.value_or(everywhere);
    switch (ClipMode(mode)) {
    case ClipMode::And: setClip(current & area); break;
    case ClipMode::Or:
        if (m_dc.clip)
            setClip(current | area);
        break;
    case ClipMode::Xor: setClip(current ^ area); break;
    case ClipMode::Diff: setClip(current - area); break;
    case ClipMode::Copy: setClip(area); break;
    }
}

void MetafileCanvas::intersectClip(const QRectF &box)
{
    combineClip(regionOf(logicalToPicture().map(rectPath(box))), uint32_t(ClipMode::And));
}

void MetafileCanvas::excludeClip(const QRectF &box)
{
    combineClip(regionOf(logicalToPicture().map(rectPath(box))), uint32_t(ClipMode::Diff));
}

void MetafileCanvas::selectClipPath(uint32_t mode)
{
    if (m_dc.pathOpen)
        return;
    QPainterPath area = std::exchange(m_dc.path, QPainterPath());
    area.setFillRule(m_dc.pathWidened ? Qt::WindingFill : m_dc.fillRule);
    combineClip(regionOf(area), mode);
}

void MetafileCanvas::selectClipRegion(const std::vector<QRectF> &deviceBoxes, uint32_t mode)
{
    if (deviceBoxes.empty() && ClipMode(mode) == ClipMode::Copy) {
        setClip(std::nullopt);
        return;
    }
    const QTransform toView = m_deviceToPicture * m_base;
    const QRectF view = m_view.adjusted(-1, -1, 1, 1);
    std::vector<QRegion> boxes;
    for (const QRectF &box : deviceBoxes) {
        const QRectF shown = toView.mapRect(box) & view;
        if (!shown.isEmpty())
            boxes.emplace_back(shown.toRect());
    }
    combineClip(united(std::move(boxes)), mode);
}

void MetafileCanvas::offsetClip(const QPointF &by)
{
    if (!m_dc.clip)
        return;
    const QTransform toView = logicalToPicture() * m_base;
    const QPointF moved = toView.map(by) - toView.map(QPointF(0, 0));
    // Far past the view the region would only overflow.
    if (std::abs(moved.x()) > m_view.width() + 1 || std::abs(moved.y()) > m_view.height() + 1)
        setClip(QRegion());
    else
        setClip(m_dc.clip->translated(moved.toPoint()));
}

void MetafileCanvas::text(const QPointF &reference, const QString &string, const std::optional<QRectF> &opaqueBox)
{
    applyClip();
    m_painter.save();
    const QTransform toPicture = logicalToPicture();
    if (opaqueBox) {
        m_painter.setWorldTransform(toPicture * m_base);
        m_painter.fillRect(*opaqueBox, m_dc.backColor);
    }
    // Glyphs stand upright whichever way the mapping turns the axes.
    const QPointF at = toPicture.map(reference);
    const QTransform upright = QTransform::fromScale(std::abs(toPicture.m11()), std::abs(toPicture.m22()))
                               * QTransform::fromTranslate(at.x(), at.y()) * m_base;
    m_painter.setWorldTransform(upright);
    m_painter.setFont(m_dc.font);
    const QFontMetricsF metrics(m_dc.font);
    const double width = metrics.horizontalAdvance(string);
    const uint32_t horizontal = m_dc.textAlign & U_TA_CENTER;
    const uint32_t vertical = m_dc.textAlign & U_TA_BASELINE;
    const double x = horizontal == U_TA_CENTER ? -width / 2 : horizontal == U_TA_RIGHT ? -width : 0;
    const double baseline = vertical == U_TA_BASELINE ? 0
                            : vertical == U_TA_BOTTOM ? -metrics.descent()
                                                      : metrics.ascent();
    if (m_dc.opaqueBackground)
        m_painter.fillRect(QRectF(x, baseline - metrics.ascent(), width, metrics.height()), m_dc.backColor);
    const double stretch = std::max({std::abs(upright.m11()), std::abs(upright.m12()), std::abs(upright.m21()),
                                     std::abs(upright.m22())});
    const double devicePixels = std::max(metrics.height(), metrics.maxWidth()) * stretch;
    if (!(devicePixels < LargestCachedGlyph)) {
        QPainterPath outlines;
        outlines.addText(QPointF(x, baseline), m_dc.font, string);
        m_painter.fillPath(outlines, m_dc.textColor);
    } else {
        m_painter.setPen(m_dc.textColor);
        m_painter.drawText(QPointF(x, baseline), string);
    }
    m_painter.restore();
}

void MetafileCanvas::image(const QRectF &target, const QImage &image, const QRectF &source)
{
    apply();
    m_painter.drawImage(target, image, source);
}

void MetafileCanvas::patternFill(const QRectF &box, uint32_t rasterOperation)
{
    apply();
    if (rasterOperation == U_BLACKNESS)
        m_painter.fillRect(box, Qt::black);
    else if (rasterOperation == U_WHITENESS)
        m_painter.fillRect(box, Qt::white);
    else if (rasterOperation != U_NOOP)
        m_painter.fillRect(box, m_dc.brush);
}

void MetafileCanvas::createObject(uint32_t handle, Object object)
{
    if (m_objects.size() >= LargestObjects && !m_objects.contains(handle))
        m_damaged = true;
    else
        m_objects[handle] = std::move(object);
}

void MetafileCanvas::selectObject(uint32_t handle)
{
    const auto found = m_objects.find(handle);
    if (found != m_objects.end())
        use(found->second);
}

void MetafileCanvas::use(const Object &object)
{
    std::visit([this](const auto &chosen) {
        using T = std::decay_t<decltype(chosen)>;
        if constexpr (std::is_same_v<T, QPen>)
            m_dc.pen = chosen;
        else if constexpr (std::is_same_v<T, QBrush>)
            m_dc.brush = chosen;
        else if constexpr (std::is_same_v<T, QFont>)
            m_dc.font = chosen;
    }, object);
}

uint64_t MetafileCanvas::heldElements() const
{
    return uint64_t(m_dc.path.elementCount());
}

void MetafileCanvas::save()
{
    if (!within(m_saved.size() + 1, LargestSavedStates) || !within(m_savedElements + heldElements(), LargestHeldElements))
        return;
    m_savedElements += heldElements();
    m_saved.push_back(m_dc);
}

void MetafileCanvas::restore(int32_t relative)
{
    const size_t depth = m_saved.size();
    const size_t pops = relative < 0 ? size_t(-int64_t(relative)) : depth - size_t(relative) + 1;
    if (pops == 0 || pops > depth)
        return;
    for (size_t i = depth - pops; i < depth; ++i) {
        const DeviceContext &saved = m_saved[i];
        m_savedElements -= uint64_t(saved.path.elementCount());
    }
    m_dc = m_saved[depth - pops];
    m_saved.resize(depth - pops);
    m_clipChanged = true;
}
