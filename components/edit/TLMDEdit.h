#pragma once

#include <QLineEdit>

// A one-line text box.
class TLMDEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TLMDEdit(QWidget *parent = nullptr);
};
