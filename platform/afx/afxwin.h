// The class library in one include: windows, GDI, documents, dialogs, controls and automation.
#pragma once

#include "afx/AfxComError.h"
#include "afx/CButton.h"
#include "afx/CCommandLineInfo.h"
#include "afx/CCriticalSection.h"
#include "afx/CDataExchange.h"
#include "afx/CDialog.h"
#include "afx/CDocTemplate.h"
#include "afx/CDocument.h"
#include "afx/CFormView.h"
#include "afx/CFrameWnd.h"
#include "afx/COleDispatchException.h"
#include "afx/CProgressCtrl.h"
#include "afx/CSliderCtrl.h"
#include "afx/CStatic.h"
#include "afx/CView.h"
#include "afx/CWinApp.h"
