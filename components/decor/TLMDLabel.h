#pragma once

#include <QWidget>

// The component pack's label, as the windows use it: its caption turned 90 degrees so that it
// reads upwards, centred in the control.
class TLMDLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit TLMDLabel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};
