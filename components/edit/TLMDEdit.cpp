#include "TLMDEdit.h"

TLMDEdit::TLMDEdit(QWidget *parent) : QLineEdit(parent) {}
