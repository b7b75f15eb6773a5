// CFanControlSettings: the fan-step chart page: switch thresholds, switch time and fan modes.
// The document fills the public values and reads them back; the view shows and edits them.
#pragma once

#include "afx/CFormView.h"

class CFanControlSettings : public CFormView
{
    DECLARE_DYNCREATE(CFanControlSettings)
public:
    enum { IDD = 159 };

    CFanControlSettings();

    // Output thresholds of the three fan steps, percent.
    double m_dStep1 = 25.0;
    double m_dStep2 = 50.0;
    double m_dStep3 = 75.0;
    // Delay between steps, seconds.
    double m_dSwitchTime = 0.0;
    // Fan control in heating and in cooling.
    BOOL m_bHeating = 0;
    BOOL m_bCooling = 0;
};
