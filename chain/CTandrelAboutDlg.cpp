/*
 * Binds the about box to its IDD_ABOUTBOX template, without added behaviour.
 */
#include "CTandrelAboutDlg.h"

#include "TandrelAboutDlg_rc.h"

CTandrelAboutDlg::CTandrelAboutDlg()
    : CDialog(IDD_ABOUTBOX)
{
}
