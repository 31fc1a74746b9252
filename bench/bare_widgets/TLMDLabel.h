#pragma once

#include <QPainter>
#include <QWidget>

// The floor's turned label: its caption drawn reading upwards, centred. Qt has no label that turns.
class TLMDLabel : public QWidget {
public:
    using QWidget::QWidget;

    void setCaption(const QString &caption) { m_caption = caption; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.translate(0, height());
        painter.rotate(-90);
        painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, m_caption);
    }

private:
    QString m_caption;
};
