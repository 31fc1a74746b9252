#pragma once

#include <QLabel>

namespace about {

// A label whose text looks pressed into the face: a light edge below and to the right.
class SunkenLabel : public QLabel {
    Q_OBJECT
public:
    explicit SunkenLabel(const QString &text, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A blue, underlined address that reports a click.
class MailLink : public QLabel {
    Q_OBJECT
public:
    explicit MailLink(const QString &address, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace about
