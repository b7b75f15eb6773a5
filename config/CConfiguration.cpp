#include "CConfiguration.h"

IMPLEMENT_DYNCREATE(CConfiguration, CFormView)

CConfiguration::CConfiguration() : CFormView(IDD)
{
}
