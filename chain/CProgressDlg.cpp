/*
 * Binds the dialog class to its IDD_PROGRESS template, without added behaviour.
 */
#include "CProgressDlg.h"

#include "ProgressDlg_rc.h"

CProgressDlg::CProgressDlg(CWnd* pParent)
    : CDialog(IDD_PROGRESS, pParent)
{
}
