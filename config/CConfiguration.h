// CConfiguration: the configuration-bits page: operating flags, application bits, send-on-delta.
// The document fills the public values and reads them back; the view shows and edits them.
#pragma once

#include "afx/CFormView.h"

class CConfiguration : public CFormView
{
    DECLARE_DYNCREATE(CConfiguration)
public:
    enum { IDD = 161 };

    CConfiguration();

    BOOL m_bReverseHeating = 0;
    BOOL m_bReverseCooling = 0;
    BOOL m_bChangeOver = 0;
    BOOL m_bDigitalInput2 = 0;
    // Digital input 2 is a dew-point sensor (else a presence sensor); meaningful with m_bDigitalInput2.
    BOOL m_bDewPoint = 0;
    // "Bit 9" to "Bit 16".
    BOOL m_bApplicationBits[8] = {};
    // Send-on-delta of the temperature (kelvin) and percentage outputs (extended devices only).
    double m_dSendOnDeltaTemp = 0.0;
    double m_dSendOnDeltaPercent = 0.0;
    // Set by the document for extended devices: the send-on-delta group is shown.
    bool m_bExtendedDevice = false;
};
