#pragma once

#include <QIcon>
#include <QWidget>

namespace about {

// The program's icon at double size on the face colour, in a thin black frame with a grey
// drop shadow.
class IconPlate : public QWidget {
    Q_OBJECT
public:
    static constexpr int iconSize = 64;
    static constexpr int shadow = 3;

    explicit IconPlate(const QIcon &icon, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_icon;
};

} // namespace about
