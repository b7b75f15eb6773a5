// COutsideTempInfluence: the outside-temperature influence curve page.
// The document fills the public values and reads them back; the view shows and edits them.
#pragma once

#include "afx/CFormView.h"

class COutsideTempInfluence : public CFormView
{
    DECLARE_DYNCREATE(COutsideTempInfluence)
public:
    enum { IDD = 157 };

    COutsideTempInfluence();

    // Outside temperatures where the shift starts (FP) and is full (F1), degrees Celsius.
    double m_dTaFP = 20.0;
    double m_dTaF1 = 30.0;
    // Full set-point shift, kelvin.
    double m_dTadXs = 10.0;
};
