// CPlugInDoc: the automation document that the LNS host creates and drives: the plug-in dispatch
// interface, the hidden host window of the object server, and the network objects it opens.
#pragma once

#include "afx/CDocument.h"

#include "LcaPointers.h"

class CLcaHostWnd;
class CWnd;

// The dispatch interface id of the plug-in document.
extern const IID IID_IPlugInDoc;

// Automation errors of the plug-in; "Empty Description" stands for a missing text.
[[noreturn]] void ThrowPlugInError(LPCSTR lpszDescription);
[[noreturn]] void ThrowComError(LPCSTR lpszDescription);

class CPlugInDoc : public CDocument
{
    DECLARE_DYNCREATE(CPlugInDoc)
public:
    CPlugInDoc();
    ~CPlugInDoc() override;

    BOOL OnNewDocument() override;
    void OnFinalRelease() override;

    void Close();
    BOOL IsNetworkOpen();
    // Turns "Type:Name" into "Name": 7 for LcaAppDevice, 5 for LcaSubsystem, else -1 (-1 and no
    // change without a colon).
    int ParseObjectPath(CString& strElement);
    static CWnd* GetMainWindow();
    LcaSystemPtr GetLcaSystem() const { return m_LcaSystem; }

    [[noreturn]] void ThrowNetworkOpen();
    [[noreturn]] void ThrowNetworkNotOpen();
    [[noreturn]] void ThrowInvalidPath();

protected:
    [[noreturn]] virtual void ThrowReadOnly();
    virtual long GetHeight();
    virtual void SetHeight(long nNewValue);
    virtual BSTR GetLcaVersion();
    virtual void SetLcaVersion(LPCSTR lpszNewValue);
    virtual long GetLeft();
    virtual void SetLeft(long nNewValue);
    virtual BSTR GetManufacturerID();
    virtual void SetManufacturerID(LPCSTR lpszNewValue);
    virtual BOOL GetMinimized();
    virtual void SetMinimized(BOOL bNewValue);
    virtual BSTR GetName();
    virtual void SetName(LPCSTR lpszNewValue);
    virtual BSTR GetNetworkInterfaceName();
    virtual void SetNetworkInterfaceName(LPCSTR lpszNewValue);
    virtual BSTR GetNetworkName();
    virtual void SetNetworkName(LPCSTR lpszNewValue);
    virtual BOOL GetRemote();
    virtual void SetRemote(BOOL bNewValue);
    virtual long GetTop();
    virtual void SetTop(long nNewValue);
    virtual BSTR GetVersion();
    virtual void SetVersion(LPCSTR lpszNewValue);
    virtual BOOL GetVisible();
    virtual void SetVisible(BOOL bNewValue);
    virtual long GetWidth();
    virtual void SetWidth(long nNewValue);
    virtual void SendCommand(long nCommand, short nObjectType, LPCSTR lpszObjectPath);

    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()

    CString m_strErrInvalidPath;
    CLcaHostWnd* m_pHostWnd = nullptr;
    CString m_strLcaVersion;
    CString m_strNetworkName;
    CString m_strNetworkInterfaceName;
    CString m_strManufacturerID;
    CString m_strName;
    CString m_strErrReadOnly;
    CString m_strErrNetworkOpen;
    CString m_strErrNetworkNotOpen;
    BOOL m_bRemote = FALSE;
    LcaObjectServerPtr m_LcaObjectServer;
    LcaNetworkPtr m_LcaNetwork;
    LcaSystemPtr m_LcaSystem;
    LcaSubsystemsPtr m_LcaSubsystems;
    LcaSubsystemPtr m_LcaAllSubsystem;

private:
    void DestroyHostWnd();
    void MoveMainWindow(long x, long y, long cx, long cy, UINT nFlags);
};
