/*
 * A plain QCheckBox: drawing, toggling and signals come from the base class.
 */
#include "platform/tdxcheckbox.h"

TdxCheckbox::TdxCheckbox(QWidget *parent)
    : QCheckBox(parent)
{
}
