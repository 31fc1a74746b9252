#pragma once

#include <QLineEdit>

// The floor's text box: Qt's line edit.
class TLMDEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
};
