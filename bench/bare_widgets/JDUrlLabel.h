#pragma once

#include <QLabel>

// The floor's link: a plain label.
class TJDUrlLabel : public QLabel {
public:
    using QLabel::QLabel;
};
