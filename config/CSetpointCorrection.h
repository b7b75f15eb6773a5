// CSetpointCorrection: the set-point correction page.
// The document fills the public values and reads them back; the view shows and edits them.
#pragma once

#include "afx/CFormView.h"

class CSetpointCorrection : public CFormView
{
    DECLARE_DYNCREATE(CSetpointCorrection)
public:
    enum { IDD = 154 };

    CSetpointCorrection();

    // Range of the user's set-point correction, kelvin.
    double m_dXsRange = 0.0;
};
