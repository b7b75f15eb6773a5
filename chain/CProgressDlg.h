// CProgressDlg: a progress dialog with an action text and a bar; the program never shows it.
#pragma once

#include "afx/CDialog.h"

class CProgressDlg : public CDialog
{
public:
    explicit CProgressDlg(CWnd* pParent = nullptr);
};
