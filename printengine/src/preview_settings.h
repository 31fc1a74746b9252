#pragma once

#include <QRect>
#include <QString>

#include <optional>

namespace vpe {

enum class RulerUnit { Centimetre, Inch };

// What the preview window shows besides the page, and where it goes.
struct PreviewSettings {
    QString title;
    bool statusBar = true;
    bool rulers = true;
    RulerUnit rulerUnit = RulerUnit::Centimetre;
    bool scrollerTracking = true;
    bool jumpTop = true;
    std::optional<QRect> placement; // frame's top-left, inside size
    bool keepOnScreen = false;
};

} // namespace vpe
