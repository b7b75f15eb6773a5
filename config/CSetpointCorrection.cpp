#include "CSetpointCorrection.h"

IMPLEMENT_DYNCREATE(CSetpointCorrection, CFormView)

CSetpointCorrection::CSetpointCorrection() : CFormView(IDD)
{
}
