#include "CSwitchDiffNightView.h"

IMPLEMENT_DYNCREATE(CSwitchDiffNightView, CFormView)

CSwitchDiffNightView::CSwitchDiffNightView() : CFormView(IDD)
{
}
