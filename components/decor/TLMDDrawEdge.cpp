#include "TLMDDrawEdge.h"

#include "runtime/bevel.h"

#include <QPainter>

TLMDDrawEdge::TLMDDrawEdge(QWidget *parent) : QWidget(parent) {
    // A frame only: clicks go to whatever lies under or inside it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLMDDrawEdge::paintEvent(QPaintEvent *) {
    QPainter p(this);
    runtime::drawEtchedFrame(p, rect());
}
