// CLcaHostWnd: the hidden window that hosts the LNS object-server control and hands out its
// interface; it subscribes to the control's events, none of which has an effect.
#pragma once

#include "afx/AfxEventSink.h"
#include "afx/CWnd.h"

#include "CLcaObjectServer.h"

class CLcaHostWnd : public CWnd
{
public:
    // Control id and window name of the hosted control.
    static const UINT kObjectServerId = 123;

    CLcaHostWnd() = default;
    ~CLcaHostWnd() override;

    BOOL Create();
    LcaObjectServerPtr GetObjectServer() const { return m_LcaObjectServer; }
    void Close();

    CLcaObjectServer m_wndObjectServer;
    LcaObjectServerPtr m_LcaObjectServer;

protected:
    virtual void OnSystemChange() {}
    virtual void OnNodeIntervention(long, long, short, LPCSTR, LPCSTR, LPCSTR, long, short, long) {}
    virtual void OnCommandResult(long, long, LPCSTR, short, short, short, LPCSTR) {}
    virtual void OnObjectChange(LPDISPATCH) {}
    virtual void OnNvUpdate(long, const VARIANT&, LPDISPATCH) {}
    virtual void OnDeviceStatus(long, long, short, short, long) {}
    virtual void OnMessageMonitor(long, long, short, short, long, long) {}
    virtual void OnServicePin(long, long, short, BOOL, BOOL, long) {}
    virtual void OnCommState(long, long, BOOL, long) {}
    virtual void OnLicense(LPDISPATCH, long, long, long) {}
    virtual void OnSystemAttach(long, long) {}
    virtual void OnDeviceCommission(long, long, short, short, LPDISPATCH) {}
    DECLARE_EVENTSINK_MAP()
};
