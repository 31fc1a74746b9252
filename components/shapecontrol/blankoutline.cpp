#include "blankoutline.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

void BlankOutline::compute(int width, int height, int outlineWidth, int corner) {
    m_outlined = outlineWidth > 0;
    const int inset = outlineWidth / 2;
    m_left = inset;
    m_top = inset;
    // Without a pen the primitive fills one pixel less to the right and below.
    m_right = m_outlined ? width : width - 1;
    m_bottom = m_outlined ? height : height - 1;
    m_corner = std::max(0, corner);
    m_cornerInset.clear();

    // Pixel centres of the shape run from left to right - 1, so the corner ellipse's centres span
    // c - 1. A pixel belongs to a corner when its centre lies within the circle of radius^2 + 1/4:
    // the test is the same across and down, so the corners are symmetric, and the widening makes
    // the outline reach the first and last rows and columns also for even corner sizes.
    const double radius = (m_corner - 1) / 2.0;
    if (radius <= 0)
        return;
    const int rows = int(std::ceil(radius));
    const double reach = radius * radius + 0.25;
    m_cornerInset.reserve(rows);
    for (int k = 0; k < rows; ++k) {
        const double dy = radius - k;
        const double dx = std::sqrt(std::max(0.0, reach - dy * dy));
        m_cornerInset.push_back(std::max(0, int(std::ceil(radius - dx - 1e-9))));
    }
}

BlankOutline::Span BlankOutline::rowSpan(int row) const {
    if (row < m_top || row >= m_bottom || m_left >= m_right)
        return {0, -1};
    const int fromTop = row - m_top;
    const int fromBottom = m_bottom - 1 - row;
    const int k = std::min(fromTop, fromBottom);
    const int inset = k < int(m_cornerInset.size()) ? m_cornerInset[k] : 0;
    const int first = m_left + inset;
    const int last = m_right - 1 - inset;
    if (first > last)
        return {0, -1};
    return {first, last};
}

void BlankOutline::paint(QPainter &painter, const QColor &lineColor, const QColor &fillColor) const {
    if (m_left >= m_right || m_top >= m_bottom)
        return;
    const int cornerRows = int(m_cornerInset.size());
    const int straightTop = m_top + cornerRows;
    const int straightBottom = m_bottom - cornerRows; // exclusive

    if (!m_outlined) {
        if (straightTop < straightBottom)
            painter.fillRect(m_left, straightTop, m_right - m_left, straightBottom - straightTop, fillColor);
        for (int y = m_top; y < m_bottom; ++y) {
            if (y >= straightTop && y < straightBottom)
                continue;
            const Span s = rowSpan(y);
            if (s.first <= s.last)
                painter.fillRect(s.first, y, s.last - s.first + 1, 1, fillColor);
        }
        return;
    }

    // Rows whose neighbours above and below are full width have the outline at both ends only.
    const int blockFirst = straightTop + 1;
    const int blockEnd = straightBottom - 1;
    if (blockFirst < blockEnd) {
        const int rows = blockEnd - blockFirst;
        painter.fillRect(m_left + 1, blockFirst, m_right - m_left - 2, rows, fillColor);
        painter.fillRect(m_left, blockFirst, 1, rows, lineColor);
        painter.fillRect(m_right - 1, blockFirst, 1, rows, lineColor);
    }
    // Elsewhere a pixel of the shape lies on the outline when one of its four neighbours lies outside.
    for (int y = m_top; y < m_bottom; ++y) {
        if (y >= blockFirst && y < blockEnd)
            continue;
        const Span s = rowSpan(y);
        if (s.first > s.last)
            continue;
        const Span above = rowSpan(y - 1);
        const Span below = rowSpan(y + 1);
        const int innerFirst = std::max({s.first + 1, above.first, below.first});
        const int innerLast = std::min({s.last - 1, above.last, below.last});
        if (above.first > above.last || below.first > below.last || innerFirst > innerLast) {
            painter.fillRect(s.first, y, s.last - s.first + 1, 1, lineColor);
            continue;
        }
        painter.fillRect(s.first, y, innerFirst - s.first, 1, lineColor);
        painter.fillRect(innerFirst, y, innerLast - innerFirst + 1, 1, fillColor);
        painter.fillRect(innerLast + 1, y, s.last - innerLast, 1, lineColor);
    }
}
