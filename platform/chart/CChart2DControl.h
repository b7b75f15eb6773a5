// CChart2DControl: the chart as an in-place OLE control: its window (double-buffered painting,
// mouse events), its event connection point, its class information and its stored design.
#pragma once

#include "ChartObject.h"

#include <ocidl.h>
#include <oleidl.h>

#include <vector>

namespace chart {

// One COM object that serves the container, the event sinks and the model. CChartObject supplies
// the reference count and the shared model; the private ChartView base is how that model calls
// back. Identity is shared across the interfaces, so a reference to any of them keeps the whole
// control alive. Window and in-place site exist together, from a successful DoVerb to
// InPlaceDeactivate.
class CChart2DControl : public CChartObject<IChart2D>,
                        public IOleObject,
                        public IOleInPlaceObject,
                        public IConnectionPointContainer,
                        public IConnectionPoint,
                        public IProvideClassInfo2,
                        public IPersistStreamInit,
                        private ChartView
{
public:
    // Creates the model and registers itself as its view; the destructor removes that link again.
    CChart2DControl();
    ~CChart2DControl() override;

    // The chart windows' class goes with the DLL.
    static void UnregisterWindowClass();

    // Every interface base declares its own IUnknown methods. These three overrides send them all
    // to the one count in CChartObject.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return CChartObject::QueryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return CChartObject::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CChartObject::Release(); }

    // IChart2D
    HRESULT STDMETHODCALLTYPE get_BatchUpdate(VARIANT_BOOL* batched) override;
    HRESULT STDMETHODCALLTYPE put_BatchUpdate(VARIANT_BOOL batched) override;
    HRESULT STDMETHODCALLTYPE get_PlotArea(IChartPlotArea** area) override;
    HRESULT STDMETHODCALLTYPE get_SeriesGroups(IChartSeriesGroups** groups) override;
    HRESULT STDMETHODCALLTYPE get_LabelList(IChartLabelList** labels) override;

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    // The save option is ignored; closing only deactivates.
    HRESULT STDMETHODCALLTYPE Close(DWORD) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT rect) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override;
    // Tells OLE to take the type name from the registry.
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return OLE_S_USEREG; }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
    // This overload is for IOleObject's advise sinks and is refused. The IConnectionPoint overload
    // below, told apart by its parameter types, connects event sinks.
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    // There is no separate UI-active state to leave, so the window stays.
    HRESULT STDMETHODCALLTYPE UIDeactivate() override { return S_OK; }
    // The clip rectangle is not used.
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT pos, LPCRECT clip) override;
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return E_NOTIMPL; }

    // IConnectionPointContainer and its one connection point (the events)
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    // IProvideClassInfo2
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;

    // IPersistStreamInit: the stored design
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override { return GetUserClassID(clsid); }
    // Never reports changes, which fits a control whose design can be loaded but not saved.
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(IStream* stream) override;
    HRESULT STDMETHODCALLTYPE Save(IStream*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    // A new control keeps the model as the constructor made it.
    HRESULT STDMETHODCALLTYPE InitNew() override { return S_OK; }

private:
    // Maps the interfaces added by this class to the matching base pointer, or null for an unknown
    // id.
    void* ExtraInterface(REFIID iid) override;

    // ChartView
    void ModelChanged() override;
    RECT PlotRect() override;
    // Also callable by the model's side outside a paint, which is why it copes without a window.
    void LayOutLabels() override;

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnMouse(DISPID event, short button, WPARAM keys, LPARAM lParam);
    void Fire(DISPID event, VARIANT* args, UINT count);
    RECT ClientRect() const;

    IOleClientSite* m_site = nullptr;
    // Holds a reference while active in place; null otherwise.
    IOleInPlaceSite* m_inPlaceSite = nullptr;
    // Null means inactive. WindowProc also uses it to decide whether messages belong to the
    // control.
    HWND m_hwnd = nullptr;
    // Position in the parent window, in pixels.
    RECT m_pos = { 0, 0, 320, 200 };
    // In hundredths of a millimetre, matching the default m_pos at 96 dots per inch: 320 * 2540 /
    // 96 = 8467 and 200 * 2540 / 96 = 5292, rounded.
    SIZEL m_extent = { 8467, 5292 };
    std::vector<IDispatch*> m_sinks;  // by cookie - 1; released slots are null
    // Set by model changes, resizing and activation; cleared when LayOutLabels finishes.
    bool m_layoutDirty = true;
    // The client rectangle of the last layout; a different one forces a new layout.
    RECT m_layoutClient = {};
    // Created by the first paint with a non-empty client area and kept until the size changes or
    // the control is destroyed.
    HDC m_bufferDC = nullptr;
    HBITMAP m_buffer = nullptr;
    // The bitmap the context started with, selected back before m_buffer is deleted.
    HGDIOBJ m_oldBuffer = nullptr;
    SIZE m_bufferSize = {};
};

} // namespace chart
