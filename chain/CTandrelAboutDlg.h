// CTandrelAboutDlg: the about box of the chain tool, from the chain dialog's system menu.
#pragma once

#include "afx/CDialog.h"

class CTandrelAboutDlg : public CDialog
{
public:
    CTandrelAboutDlg();
};
