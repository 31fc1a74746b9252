#pragma once

#include <QImage>
#include <QWidget>

// The component pack's picture control, as the windows use it: the picture stretched into a
// raised inner bevel. A click (press and release over the control) emits clicked().
class TLMDNImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit TLMDNImage(QWidget *parent = nullptr);

    QString picture() const { return m_path; }
    void setPicture(const QString &path);
    const QImage &image() const { return m_image; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_path;
    QImage m_image;
    bool m_pressed = false;
};
