// A stand-in for the component pack's check box.
#pragma once

#include <QCheckBox>

// A check box whose click toggles its checked state.
class TdxCheckbox : public QCheckBox {
    Q_OBJECT
public:
    explicit TdxCheckbox(QWidget *parent = nullptr);
};
