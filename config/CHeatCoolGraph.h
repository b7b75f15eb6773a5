// CHeatCoolGraph: the heating/cooling sequence chart page and its set points.
// The document fills the public values and reads them back; the view shows and edits them.
#pragma once

#include "afx/CFormView.h"

class CHeatCoolGraph : public CFormView
{
    DECLARE_DYNCREATE(CHeatCoolGraph)
public:
    enum { IDD = 172 };

    CHeatCoolGraph();

    // Set points in degrees Celsius.
    double m_dSPHeatFrost = 12.0;
    double m_dSPHeatReduced = 16.0;
    double m_dSPHeatStandBy = 19.0;
    double m_dSPHeatComfort = 21.0;
    double m_dSPCoolComfort = 23.0;
    double m_dSPCoolStandby = 25.0;
    double m_dSPCoolReduced = 28.0;
    // Minimum heating output in comfort mode, percent.
    double m_dSPMinHeat = 0.0;
    // Proportional bands in kelvin, integral times in seconds.
    double m_dSPHeatSlope = 2.0;
    double m_dSPCoolSlope = 2.0;
    double m_dSPTnHeating = 0.0;
    double m_dSPTnCooling = 0.0;
    // Override outputs, percent.
    double m_dSPHeatOverride = 0.0;
    double m_dSPCoolOverride = 0.0;
    // Minimum time between heating and cooling, seconds (extended devices only).
    double m_dSPDeadZone = 0.0;
    // Set by the document for extended devices: the dead-zone time is shown.
    bool m_bShowDeadZone = false;
};
