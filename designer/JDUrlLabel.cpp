#include "JDUrlLabel.h"

TJDUrlLabel::TJDUrlLabel(QWidget *parent) : QLabel(parent) {}
