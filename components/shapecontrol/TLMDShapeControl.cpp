#include "TLMDShapeControl.h"

TLMDShapeControl::TLMDShapeControl(QWidget *parent) : QWidget(parent) {}
