// A modeless host dialog with one control of each kind, recording the notifications it receives.
#pragma once

#include "CFlatButton.h"
#include "CFlatCheckBox.h"
#include "CFlatRadioButton.h"
#include "CFlatSliderCtrl.h"
#include "CLabelCtrl.h"
#include "TestDialog_rc.h"

#include "afx/CDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class CTestDialog : public CDialog
{
public:
    CTestDialog();
    ~CTestDialog() override;

    struct Notification
    {
        UINT nId;
        UINT nCode;
    };

    CLabelCtrl m_lblLeft;
    CLabelCtrl m_lblCenter;
    CLabelCtrl m_lblRight;
    CLabelCtrl m_lblLink;
    CFlatButton m_btnFlat;
    CFlatCheckBox m_chkFlat;
    CFlatRadioButton m_radio[3];
    CFlatSliderCtrl m_slider;
    CFlatSliderCtrl m_sliderVert;
    std::vector<Notification> m_notifications;
    // The check box's state as the parent's BN_CLICKED handler saw it; -1 before any click.
    int m_nCheckedInHandler = -1;
    // Custom-draw notifications the slider has sent.
    int m_nSliderCustomDraws = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnCheckClicked() { m_nCheckedInHandler = m_chkFlat.m_bChecked; }
    DECLARE_MESSAGE_MAP()
};

// Each test gets a fresh host dialog, shown in the foreground with the focus on a plain button
// and the pointer away from every control.
class TestDialogFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<CTestDialog> m_dlg;
};
