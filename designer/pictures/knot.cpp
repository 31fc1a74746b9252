#include "drawings.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A closed torus-knot curve (5 lobes woven twice round), sampled densely.
std::vector<QPointF> knotCurve(QPointF centre, double radius, int samples) {
    std::vector<QPointF> pts;
    pts.reserve(size_t(samples));
    constexpr int p = 2, q = 5;
    for (int i = 0; i < samples; ++i) {
        const double t = 2 * M_PI * i / samples;
        const double r = radius * (0.62 + 0.38 * std::cos(q * t));
        pts.emplace_back(centre.x() + r * std::cos(p * t - M_PI / 2),
                         centre.y() + r * std::sin(p * t - M_PI / 2));
    }
    return pts;
}

bool intersect(QPointF a, QPointF b, QPointF c, QPointF d, double &ta, QPointF &at) {
    const QPointF r = b - a, s = d - c;
    const double den = r.x() * s.y() - r.y() * s.x();
    if (std::abs(den) < 1e-12)
        return false;
    const QPointF ac = c - a;
    const double t = (ac.x() * s.y() - ac.y() * s.x()) / den;
    const double u = (ac.x() * r.y() - ac.y() * r.x()) / den;
    if (t < 0 || t >= 1 || u < 0 || u >= 1)
        return false;
    ta = t;
    at = a + t * r;
    return true;
}

struct Crossing {
    double where; // position along the curve in samples
    QPointF at;
};

QPainterPath openPath(const std::vector<QPointF> &pts, double from, double to) {
    const int n = int(pts.size());
    QPainterPath path;
    for (double s = from; s <= to; s += 1.0) {
        const int i = int(std::floor(s));
        const double f = s - i;
        const QPointF a = pts[size_t(((i % n) + n) % n)], b = pts[size_t((((i + 1) % n) + n) % n)];
        const QPointF pt = a + f * (b - a);
        if (s == from)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    return path;
}

void strokeBand(QPainter &p, const QPainterPath &path) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x14, 0x10, 0x08), 21, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(0xC8, 0x96, 0x2E), 15, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(0xF4, 0xD6, 0x7A), 4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
}

} // namespace

// Knot-work: one gold band woven over and under itself on a dark green disc. Every crossing is
// found on the sampled curve; along the curve they alternate over and under, which any closed
// curve allows, and each "over" piece is drawn again on top, clipped to the crossing.
QImage drawKnotEmblem() {
    constexpr int w = 271, h = 256;
    const QPointF centre(w / 2.0, h / 2.0 + 2);
    QImage img(w, h, QImage::Format_RGB32);
    QRadialGradient bg(centre, 170);
    bg.setColorAt(0, QColor(0x1F, 0x5A, 0x4A));
    bg.setColorAt(1, QColor(0x08, 0x24, 0x1E));
    {
        QPainter fill(&img);
        fill.fillRect(img.rect(), bg);
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // A thin gold ring behind the knot.
    p.setPen(QPen(QColor(0xC8, 0x96, 0x2E), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 118, 118);
    p.setPen(QPen(QColor(0x14, 0x10, 0x08), 1));
    p.drawEllipse(centre, 120, 120);
    p.drawEllipse(centre, 116, 116);

    const int n = 2000;
    const std::vector<QPointF> pts = knotCurve(centre, 108, n);
    QPainterPath whole(pts[0]);
    for (int i = 1; i < n; ++i)
        whole.lineTo(pts[size_t(i)]);
    whole.closeSubpath();
    strokeBand(p, whole);

    std::vector<Crossing> events;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            double t = 0, u = 0;
            QPointF at, at2;
            if (intersect(pts[size_t(i)], pts[size_t((i + 1) % n)], pts[size_t(j)], pts[size_t((j + 1) % n)],
                          t, at)) {
                intersect(pts[size_t(j)], pts[size_t((j + 1) % n)], pts[size_t(i)], pts[size_t((i + 1) % n)],
                          u, at2);
                events.push_back({i + t, at});
                events.push_back({j + u, at});
            }
        }
    }
    std::sort(events.begin(), events.end(),
              [](const Crossing &a, const Crossing &b) { return a.where < b.where; });
    for (size_t k = 0; k < events.size(); k += 2) {
        const Crossing &over = events[k];
        // The other visit of the same crossing is the strand that passes underneath.
        const auto under = std::find_if(events.begin(), events.end(), [&](const Crossing &e) {
            return &e != &over && QLineF(e.at, over.at).length() < 0.5;
        });
        if (under == events.end())
            continue;
        QPainterPath circle;
        circle.addEllipse(over.at, 18, 18);
        QPainterPathStroker band;
        band.setWidth(21);
        band.setCapStyle(Qt::FlatCap);
        const QPainterPath underBand = band.createStroke(openPath(pts, under->where - 30, under->where + 30));
        const QPainterPath overPiece = openPath(pts, over.where - 30, over.where + 30);
        p.save();
        // A dark gap on the lower band on either side of the upper one.
        p.setClipPath(circle.intersected(underBand));
        p.setPen(QPen(QColor(0x14, 0x10, 0x08), 29, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(overPiece);
        p.setClipPath(circle);
        strokeBand(p, overPiece);
        p.restore();
    }
    return img;
}
