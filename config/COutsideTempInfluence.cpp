#include "COutsideTempInfluence.h"

IMPLEMENT_DYNCREATE(COutsideTempInfluence, CFormView)

COutsideTempInfluence::COutsideTempInfluence() : CFormView(IDD)
{
}
