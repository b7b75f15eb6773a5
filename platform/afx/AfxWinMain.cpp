// The program entry of applications built on the library: runs the one CWinApp object.
#include "afx/CWinApp.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->Main(hInstance, lpCmdLine, nCmdShow) : -1;
}
