// CSwitchDiffNightView: the night switching-difference chart page.
// The document fills the public values and reads them back; the view shows and edits them.
#pragma once

#include "afx/CFormView.h"

class CSwitchDiffNightView : public CFormView
{
    DECLARE_DYNCREATE(CSwitchDiffNightView)
public:
    enum { IDD = 152 };

    CSwitchDiffNightView();

    // Switching difference of the night (reheat) mode, kelvin.
    double m_dXsd = 0.0;
};
