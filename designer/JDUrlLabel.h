#pragma once

#include <QLabel>

// A label that opens a web or mail address when clicked.
class TJDUrlLabel : public QLabel {
    Q_OBJECT
public:
    explicit TJDUrlLabel(QWidget *parent = nullptr);
};
