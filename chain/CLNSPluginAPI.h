// CLNSPluginAPI: the plug-in dispatch interface served on a plain command target. Opens the named
// network for LNS and handles SendCommand: 13 on an app device opens it, 50 registers the actions.
#pragma once

#include "afx/CCmdTarget.h"

#include "LcaPointers.h"

class CLNSPluginAPI : public CCmdTarget
{
    DECLARE_DYNCREATE(CLNSPluginAPI)
public:
    CLNSPluginAPI();
    ~CLNSPluginAPI() override;

    // These end in an exception, and noreturn tells the compiler so; callers rely on it by writing
    // no return after the call. An override must not return either.
    [[noreturn]] virtual void ThrowReadOnly();
    [[noreturn]] virtual void ThrowInvalidPath();
    [[noreturn]] virtual void ThrowComError(LPCSTR lpszDescription);
    [[noreturn]] virtual void ThrowNetworkNotOpen();
    [[noreturn]] virtual void ThrowNetworkOpen();
    [[noreturn]] virtual void ThrowPlugInError(LPCSTR lpszDescription);

    // The dispatch map binds the accessors by name and type, so a changed signature has to be
    // matched there.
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
    // Requires an open network and raises an error otherwise.
    virtual void SendCommand(long nCommand, short nObjectType, LPCSTR lpszObjectPath);
    virtual void OnRegisterCommand(LPCSTR lpszObjectPath);
    virtual void ConfigureAppDevice(LPCSTR lpszObjectPath);
    virtual void RegisterActions(LPCSTR lpszObjectPath);
    // Hook for derived classes, called by ConfigureAppDevice once the device has been found; it
    // does nothing here.
    virtual void OnOpenAppDevice(LPCSTR lpszObjectPath) {}

    void OnFinalRelease() override;

    // Swallows COM errors, so it can be called from the destructor.
    void Close();
    BOOL IsNetworkOpen();
    // Turns "Type:Name" into "Name": 7 for LcaAppDevice, 5 for LcaSubsystem, else -1.
    int ParseObjectPath(CString& strElement);
    // Returns a counted reference. It is null before SetNetworkName has opened a network and after
    // a complete Close.
    LcaSystemPtr GetLcaSystem() const { return m_LcaSystem; }
    // Ends user control and destroys the object, without ending the program.
    void ReleaseFromApp();

    CString m_strLcaVersion;
    CString m_strNetworkName;
    CString m_strNetworkInterfaceName;
    CString m_strManufacturerID;
    CString m_strName;
    CString m_strErrInvalidPath;
    CString m_strErrReadOnly;
    CString m_strErrNetworkOpen;
    CString m_strErrNetworkNotOpen;
    // Handed to OpenLcaNetwork; it can be changed only while the network is not open.
    BOOL m_bRemote = FALSE;
    // Taken from the host window in the constructor, and asked by IsNetworkOpen whether the
    // network is open.
    LcaObjectServerPtr m_LcaObjectServer;
    LcaNetworkPtr m_LcaNetwork;
    // The subsystem named in the last path that ConfigureAppDevice resolved that far.
    LcaSubsystemPtr m_LcaSubsystem;
    LcaSystemPtr m_LcaSystem;
    LcaSubsystemsPtr m_LcaSubsystems;
    LcaSubsystemPtr m_LcaAllSubsystem;
    LcaAppDevicePtr m_LcaAppDevice;

protected:
    DECLARE_DISPATCH_MAP()
};
