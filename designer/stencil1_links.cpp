#include "stencil1_links.h"

#include "JDUrlLabel.h"

#include "runtime/tfont.h"

#include <QFont>

namespace {

void applyDesign(TJDUrlLabel &label, const QString &caption, const QString &address) {
    // The plain label's values first, then the link's own, as a stored layout sets them:
    // the hint ends up built from the address whatever the layout held.
    label.setText(caption);
    label.setCursor(Qt::PointingHandCursor);
    QFont linkFont(QStringLiteral("Tahoma"));
    runtime::setSizeInPoints(linkFont, 8);
    // Every part of the font is the link's own, none follows the parent's.
    linkFont.setBold(false);
    linkFont.setItalic(false);
    linkFont.setUnderline(false);
    linkFont.setStrikeOut(false);
    label.setFont(linkFont);
    label.setFontColor(QColor(0, 0, 128));
    label.setHint(address);
    label.setDetectMouse(true);
    label.setURLType(utCustom);
    label.setURL(address);
    // Links size themselves to their caption.
    label.adjustSize();
}

} // namespace

void applyLinkLabelDesign(TJDUrlLabel &JDUrlLabel1, TJDUrlLabel &JDUrlLabel2) {
    applyDesign(JDUrlLabel1, QStringLiteral("Marlwick"), QStringLiteral("http://www.example.org/"));
    applyDesign(JDUrlLabel2, QStringLiteral("Donation"),
                QStringLiteral("http://www.example.org/donation.htm"));
}
