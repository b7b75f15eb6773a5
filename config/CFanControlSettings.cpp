#include "CFanControlSettings.h"

IMPLEMENT_DYNCREATE(CFanControlSettings, CFormView)

CFanControlSettings::CFanControlSettings() : CFormView(IDD)
{
}
