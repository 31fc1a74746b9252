#pragma once

#include <QImage>
#include <QWidget>

// The class library's picture control. The picture comes from a file or resource path (JPEG
// through the layer's decoder, see runtime/picture.h); it is drawn at its own size from the
// top-left corner and clipped to the control, or stretched to fill it.
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
public:
    explicit TImage(QWidget *parent = nullptr);

    QString picture() const { return m_path; }
    void setPicture(const QString &path);
    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);

    bool stretch() const { return m_stretch; }
    void setStretch(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    QImage m_image;
    bool m_stretch = false;
};
