// The heating/cooling graph as a real window on the chart control: its model after an update, the
// hover highlight and drag editing by real mouse input, the value dialogs by real keys, the way
// from a device read to an apply, and chart failures.
#include "ConfigTestSupport.h"
#include "GuiTestSupport.h"

#include "CAppStrings.h"
#include "CHeatCoolGraph.h"
#include "CValueDlg.h"
#include "TextFormat.h"

#include "afx/CDocTemplate.h"
#include "afx/CRect.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

using namespace configtest;

namespace {

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A property of a chart object by dispatch id.
_variant_t Get(IDispatch* pObject, DISPID dispid)
{
    // A property without arguments is read with an empty parameter block. A failing call is turned
    // into a _com_error exception, so callers can use the result without checking it.
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    _variant_t result;
    const HRESULT hr = pObject->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result,
                                       nullptr, nullptr);
    if (FAILED(hr))
        _com_raise_error(hr);
    return result;
}

// The text of a chart label (its text object, then the text).
std::string LabelTextOf(IDispatch* pLabel)
{
    // The label holds a text object, which in turn holds the string, hence two reads. The
    // std::string copies the characters before the temporary _bstr_t is released.
    IDispatchPtr text = Get(pLabel, 3);
    return std::string(_bstr_t(Get(text, 1)));
}

void LoadTexts()
{
    // The texts are loaded once for the whole run; after a failed load the flag stays false and
    // the next window tries again. The bar classes have to be registered because the value dialogs
    // contain a slider.
    static bool s_bLoaded = false;
    if (!s_bLoaded) {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&icc);
        s_bLoaded = g_AppStrings.Load((testsupport::ModuleDir() + "ombrel").c_str());
    }
    ASSERT_TRUE(s_bLoaded);
}

// The view on the form without the chart control.
class GraphWithoutChart : public CHeatCoolGraph
{
public:
    GraphWithoutChart() : CHeatCoolGraph(9172) {}
};

// A top-most window holding the view as its only child, the view's initial update done.
class GraphWindow
{
public:
    // ASSERT macros cannot be used in a constructor, so the outcome of Create is kept in created
    // and each test asserts it first. The texts are loaded before the view exists, because its
    // labels are filled from them during the initial update. A view passed in is taken over in
    // place of a new one.
    explicit GraphWindow(CDocument* pDoc = nullptr, int cx = 640, int cy = 420, CHeatCoolGraph* pView = nullptr)
    {
        LoadTexts();
        // The window is top-most so that real mouse input at its position reaches the chart and
        // not another window.
        m_frame.CreateEx(WS_EX_TOPMOST, "Static", "Heating / Cooling", WS_POPUP | WS_CAPTION | WS_VISIBLE, 30, 30,
                         cx, cy, nullptr, nullptr);
        CRect rc;
        m_frame.GetClientRect(&rc);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CHeatCoolGraph);
        context.m_pCurrentDoc = pDoc;
        view = pView ? pView : new CHeatCoolGraph;
        created = view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, &m_frame, 1, &context);
        if (created) {
            view->SendMessage(WM_INITIALUPDATE);
            // Sized after its initial update, as the tab view sizes its pages.
            view->MoveWindow(0, 0, rc.Width() - 1, rc.Height());
            // Setting the size the view already has would cause no WM_SIZE. Going one pixel
            // narrower and back makes the view run its layout at the final size.
            view->MoveWindow(0, 0, rc.Width(), rc.Height());
        }
        guitest::Pump(50);
    }
    // Destroying the frame destroys its child window, and the view deletes itself with it. The
    // pointer view is therefore invalid from here on.
    ~GraphWindow() { m_frame.DestroyWindow(); }

    // The chart's data, group and labels.
    IDispatchPtr Data() const { return CChart2D::GetSeriesData(view->m_group); }
    // Series and points are counted from 1, as on the chart. The data object is fetched anew for
    // each read, so the value is the chart's current one and not the view's member.
    double X(int s, int p) const { return CChart2D::GetPointX(Data(), s, p); }
    double Y(int s, int p) const { return CChart2D::GetPointY(Data(), s, p); }
    IDispatchPtr Label(const char* name) const
    {
        return CChart2D::GetLabel(CChart2D::GetLabelList(view->m_chart), name);
    }
    bool Shown(const char* name) const { return CChart2D::IsLabelShown(Label(name)) != FALSE; }
    std::string LabelText(const char* name) const { return LabelTextOf(Label(name)); }
    HWND Chart() const { return view->ChartWindow(); }
    POINT Pixel(double x, double y) const
    {
        long px = 0, py = 0;
        CChart2D::DataToPixel(view->m_group, x, y, px, py);
        return POINT{px, py};
    }
    POINT PointPixel(int s, int p) const { return Pixel(X(s, p), Y(s, p)); }
    void Data(POINT pt, double& x, double& y) const { CChart2D::PixelToData(view->m_group, pt.x, pt.y, x, y); }
    // The chart pixel nearest a data X on the row of pixel y, on the given side of it.
    POINT PixelAtX(double x, long y, bool bAtOrAbove) const
    {
        POINT pt = Pixel(x, 0);
        pt.y = y;
        double dx = 0, dy = 0;
        Data(pt, dx, dy);
        while (bAtOrAbove ? dx < x : dx > x) {
            pt.x += bAtOrAbove ? 1 : -1;
            Data(pt, dx, dy);
        }
        return pt;
    }
    // The vertical counterpart of PixelAtX. Pixel rows grow downwards while data values grow
    // upwards, so "at or above" steps by -1. The column x is a pixel.
    POINT PixelAtY(double y, long x, bool bAtOrAbove) const
    {
        POINT pt = Pixel(0, y);
        pt.x = x;
        double dx = 0, dy = 0;
        Data(pt, dx, dy);
        while (bAtOrAbove ? dy < y : dy > y) {
            pt.y += bAtOrAbove ? -1 : 1;
            Data(pt, dx, dy);
        }
        return pt;
    }

    void MoveTo(POINT pt) const { guitest::MoveMouseTo(Chart(), pt.x, pt.y); }
    // Hover over a point until it is highlighted.
    bool Hover(int s, int p) const
    {
        MoveTo(PointPixel(s, p));
        return guitest::PumpUntil([&] { return view->m_nHoverSeries == s && view->m_nHoverPoint == p; });
    }
    // Press on the point, one move to the target pixel, release.
    bool Drag(int s, int p, POINT target) const
    {
        if (!Hover(s, p))
            return false;
        guitest::MouseButton(true);
        MoveTo(target);
        guitest::MouseButton(false);
        return true;
    }
    // Whether a pixel of the colour lies within two pixels of the middle of a segment.
    bool SegmentHasColour(int s, int p1, int p2, COLORREF cr) const
    {
        const POINT a = PointPixel(s, p1), b = PointPixel(s, p2);
        // Right and bottom are exclusive in a RECT, so -2 and +3 span five pixels each way. The
        // margin absorbs the rounding of the two end points; the colour itself has to match
        // exactly.
        const RECT around = {(a.x + b.x) / 2 - 2, (a.y + b.y) / 2 - 2, (a.x + b.x) / 2 + 3, (a.y + b.y) / 2 + 3};
        return guitest::CountPixels(Chart(), cr, &around) > 0;
    }

    CHeatCoolGraph* view = nullptr;   // deletes itself with its window
    bool created = false;

private:
    CWnd m_frame;
};

// The defaults are the view's own start values, which the first test checks by comparing a fresh
// chart with Values(). The seven set points rise from frost to cRed, the order the drag rules rely
// on, so a case that changes one of them should keep it.
struct Values
{
    double frost = 12, hRed = 16, hStb = 19, hCom = 21, cCom = 23, cStb = 25, cRed = 28;
    double minH = 0, xph = 2, xpc = 2, yfh = 0, yfc = 0;
};

// Only members are written; the chart keeps its old points until OnUpdate. The integral times and
// the dead zone are not part of Values and keep what an earlier step gave them.
void Fill(CHeatCoolGraph& v, const Values& x)
{
    v.m_dSPHeatFrost = x.frost;
    v.m_dSPHeatReduced = x.hRed;
    v.m_dSPHeatStandBy = x.hStb;
    v.m_dSPHeatComfort = x.hCom;
    v.m_dSPCoolComfort = x.cCom;
    v.m_dSPCoolStandby = x.cStb;
    v.m_dSPCoolReduced = x.cRed;
    v.m_dSPMinHeat = x.minH;
    v.m_dSPHeatSlope = x.xph;
    v.m_dSPCoolSlope = x.xpc;
    v.m_dSPHeatOverride = x.yfh;
    v.m_dSPCoolOverride = x.yfc;
}

// The points every series should hold for the values.
void ExpectModel(const GraphWindow& w, const Values& v)
{
    struct P { int s, p; double x, y; };
    // The comfort line stops at the minimum output and runs on level to x = 100. With comfort 21,
    // band 2 and minimum 30 it bends at 21 - 2 * 30 / 100 = 20.4. With minimum 0 the bend is the
    // set point itself. All heating lines share the band xph and all cooling lines xpc.
    const P expected[] = {
        {1, 1, 0, 100}, {1, 2, v.hCom - v.xph, 100}, {1, 3, v.hCom - v.xph * v.minH / 100, v.minH}, {1, 4, 100, v.minH},
        {2, 1, 0, 100}, {2, 2, v.hStb - v.xph, 100}, {2, 3, v.hStb, 0},
        {3, 1, 0, 100}, {3, 2, v.hRed - v.xph, 100}, {3, 3, v.hRed, 0},
        {4, 1, 0, 100}, {4, 2, v.frost - v.xph, 100}, {4, 3, v.frost, 0},
        {5, 1, 0, v.yfh}, {5, 2, 13, v.yfh}, {5, 3, v.hCom, v.yfh},
        {6, 1, 100, 100}, {6, 2, v.cCom + v.xpc, 100}, {6, 3, v.cCom, 0},
        {7, 1, 100, 100}, {7, 2, v.cStb + v.xpc, 100}, {7, 3, v.cStb, 0},
        {8, 1, 100, 100}, {8, 2, v.cRed + v.xpc, 100}, {8, 3, v.cRed, 0},
        {9, 1, 100, v.yfc}, {9, 2, 30, v.yfc}, {9, 3, v.cCom, v.yfc},
    };
    for (const P& e : expected) {
        EXPECT_NEAR(e.x, w.X(e.s, e.p), 1e-9) << "X of (" << e.s << "," << e.p << ")";
        EXPECT_NEAR(e.y, w.Y(e.s, e.p), 1e-9) << "Y of (" << e.s << "," << e.p << ")";
    }
}

} // namespace

TEST(HeatCoolChart, InitialValuesBeforeAnyDeviceRead)
{
    GraphWindow w;
    ASSERT_TRUE(w.created);
    // The chart group is needed by every coordinate conversion and data read below, so the test
    // stops here without it.
    ASSERT_NE(nullptr, w.view->m_group.GetInterfacePtr());
    ExpectModel(w, Values());
    // Before the first update the two integral-time labels hold the plain words for heating and
    // cooling; a number appears only once OnUpdate has run.
    EXPECT_EQ(std::string(g_AppStrings.m_strHeating), std::string(w.view->m_lblTnHeating.GetText()));
    EXPECT_EQ(std::string(g_AppStrings.m_strCooling), std::string(w.view->m_lblTnCooling.GetText()));
    EXPECT_STREQ("0 s", w.view->m_lblDeadZone.GetText());
    EXPECT_STREQ(g_AppStrings.m_strTnHeatingTitle, w.view->m_lblTnHeatingCaption.GetText());
    CHeatCoolGraph& v = *w.view;
    for (CLabelCtrl* pLabel : {&v.m_lblTnHeatingCaption, &v.m_lblTnCoolingCaption, &v.m_lblDeadZoneCaption}) {
        EXPECT_EQ(RGB(215, 215, 215), pLabel->m_crBkColor);
        EXPECT_TRUE(pLabel->GetStyle() & WS_BORDER);
        EXPECT_EQ(RGB(0, 0, 255), pLabel->m_crTextColor);
    }
    // Only the three value labels light up under the pointer, as they are the ones that open a
    // dialog; the captions above have their own colours.
    for (CLabelCtrl* pLabel : {&v.m_lblTnHeating, &v.m_lblTnCooling, &v.m_lblDeadZone}) {
        EXPECT_EQ(RGB(235, 235, 235), pLabel->m_crBkColor);
        EXPECT_TRUE(pLabel->GetStyle() & WS_BORDER);
        EXPECT_TRUE(pLabel->m_bHoverHighlight);
        EXPECT_EQ(RGB(0, 255, 0), pLabel->m_crHighlightColor);
    }
    for (const char* name : {"Heat Override", "Heat Slope", "Heat Frost", "Heat Reduced", "Heat Standby", "Heat Comfort",
                             "Cool Reduced", "Cool Standby", "Cool Comfort", "Cool Override", "Cool Slope"})
        EXPECT_FALSE(w.Shown(name)) << name;
    // The loop above names eleven labels, so this count shows that the chart has no further label
    // that could be visible unnoticed.
    EXPECT_EQ(11, CChart2D::GetLabelCount(CChart2D::GetLabelList(w.view->m_chart)));
}

TEST(HeatCoolChart, UpdateDrawsTheValuesIntoTheModelAndTheLabels)
{
    GraphWindow w;
    ASSERT_TRUE(w.created);
    // Each case is built by a lambda called on the spot, which changes a few fields and leaves the
    // rest at their defaults. In the second case the comfort line bends at 22 - 3.5 * 12.5 / 100 =
    // 21.5625.
    const Values cases[] = {
        [] { Values v; v.minH = 30; return v; }(),
        [] { Values v; v.frost = 8; v.hRed = 15.5; v.hStb = 18.25; v.hCom = 22; v.cCom = 24; v.cStb = 26.5; v.cRed = 30;
             v.minH = 12.5; v.xph = 3.5; v.xpc = 1.25; v.yfh = 40; v.yfc = 70; return v; }(),
    };
    for (const Values& v : cases) {
        Fill(*w.view, v);
        w.view->m_dSPTnHeating = 300;
        w.view->m_dSPTnCooling = 450;
        w.view->m_dSPDeadZone = 60;
        // The flag has to be set before the first update. An update that finds it false hides the
        // dead zone, and setting it later does not bring it back.
        w.view->m_bShowDeadZone = true;
        w.view->OnUpdate(nullptr, 0, nullptr);
        ExpectModel(w, v);
        // The comfort label carries two values on two lines, the set point and the minimum heating
        // output, since one point on the chart stands for both.
        EXPECT_EQ(std::string(FormatNumber(g_AppStrings.m_strSetpointHeatComfort, v.hCom)) + "\n" +
                      std::string(FormatNumber(g_AppStrings.m_strMinHeating, v.minH)),
                  w.LabelText("Heat Comfort"));
        EXPECT_EQ(std::string(FormatNumber(g_AppStrings.m_strXpCooling, v.xpc)), w.LabelText("Cool Slope"));
        EXPECT_EQ(std::string(FormatNumber(g_AppStrings.m_strYfc, v.yfc)), w.LabelText("Cool Override"));
        EXPECT_EQ(std::string(FormatNumber(g_AppStrings.m_strTnHeating, 300)), std::string(w.view->m_lblTnHeating.GetText()));
        EXPECT_EQ(std::string(FormatNumber(g_AppStrings.m_strTnCooling, 450)), std::string(w.view->m_lblTnCooling.GetText()));
        EXPECT_EQ(std::string(FormatNumber(g_AppStrings.m_strDeadZoneValue, 60)), std::string(w.view->m_lblDeadZone.GetText()));
        EXPECT_TRUE(w.view->m_lblDeadZone.IsWindowVisible());
    }
    // The example of the set-point table in numbers.
    EXPECT_NEAR(20.4, (Values{}.hCom - 2 * 30.0 / 100), 1e-12);
}

TEST(HeatCoolChart, MinimumHeatingMovesTheComfortFoot)
{
    GraphWindow w;
    ASSERT_TRUE(w.created);
    w.view->m_dSPMinHeat = 30;
    w.view->m_dSPHeatComfort = 21;
    w.view->m_dSPHeatSlope = 2;
    w.view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_NEAR(20.4, w.X(1, 3), 1e-9);
    // The foot rises to the minimum output and moves left along the same slope, and point 4 keeps
    // the level to the right edge.
    EXPECT_EQ(30.0, w.Y(1, 3));
    EXPECT_EQ(100.0, w.X(1, 4));
    EXPECT_EQ(30.0, w.Y(1, 4));
}

TEST(HeatCoolChart, OtherDeviceKindHidesTheDeadZoneForGood)
{
    GraphWindow w;
    ASSERT_TRUE(w.created);
    // The labels are still visible after the initial update; it is the first OnUpdate with the
    // flag false that hides them.
    EXPECT_TRUE(w.view->m_lblDeadZone.IsWindowVisible());
    w.view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_FALSE(w.view->m_lblDeadZone.IsWindowVisible());
    EXPECT_FALSE(w.view->m_lblDeadZoneCaption.IsWindowVisible());
    // Both the value and its caption have to stay hidden although the flag is now true, so hiding
    // is a one-way step for the life of the view.
    w.view->m_bShowDeadZone = true;
    w.view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_FALSE(w.view->m_lblDeadZone.IsWindowVisible());
    EXPECT_FALSE(w.view->m_lblDeadZoneCaption.IsWindowVisible());
}

TEST(HeatCoolChart, LayoutStretchesTheChartAndMovesTheLabelsDown)
{
    GraphWindow w;
    ASSERT_TRUE(w.created);
    // The controls as the template places them, in a view of the template's size.
    const CRect initial = w.view->m_layout.m_rcInitial;
    // Starting from the template's size makes the layout's offset zero, so the rectangles measured
    // next are the template positions and the growth below can be compared directly.
    w.view->MoveWindow(0, 0, initial.Width(), initial.Height());
    CRect chart0, label0;
    w.view->m_wndChart.GetWindowRect(&chart0);
    w.view->m_lblTnHeating.GetWindowRect(&label0);
    ::MapWindowPoints(nullptr, w.view->m_hWnd, reinterpret_cast<POINT*>(&chart0), 2);
    ::MapWindowPoints(nullptr, w.view->m_hWnd, reinterpret_cast<POINT*>(&label0), 2);
    // GetWindowRect gives screen coordinates; the two rectangles were mapped to the view's client
    // area first, so that 0, 0 means the view's own corner.
    EXPECT_EQ(0, chart0.left);
    EXPECT_EQ(0, chart0.top);

    w.view->MoveWindow(0, 0, initial.Width() + 101, initial.Height() + 51);
    CRect chart1, label1, chartWindow;
    w.view->m_wndChart.GetWindowRect(&chart1);
    w.view->m_lblTnHeating.GetWindowRect(&label1);
    ::GetWindowRect(w.Chart(), &chartWindow);
    ::MapWindowPoints(nullptr, w.view->m_hWnd, reinterpret_cast<POINT*>(&chart1), 2);
    ::MapWindowPoints(nullptr, w.view->m_hWnd, reinterpret_cast<POINT*>(&label1), 2);
    // The chart takes up the whole growth in both directions, while the labels only move down by
    // the added height and keep their left edge and size. chartWindow is left in screen
    // coordinates, since only its width is used.
    EXPECT_EQ(chart0.Width() + 101, chart1.Width());
    EXPECT_EQ(chart0.Height() + 51, chart1.Height());
    EXPECT_EQ(chart1.Width(), chartWindow.Width()) << "the control follows its site";
    EXPECT_EQ(label0.top + 51, label1.top);
    EXPECT_EQ(label0.left, label1.left);
    EXPECT_EQ(label0.Size(), label1.Size());
}

// Every acceptance rule of the drag actions at its limits, in chart units.
TEST(HeatCoolChart, MovePointKeepsEveryRuleAtItsLimits)
{
    GraphWindow w;
    ASSERT_TRUE(w.created);
    // set changes members after the chart has been drawn, and check sees both the view and the
    // chart, so a row can tell a value that was only stored from one that was drawn too.
    struct Row
    {
        const char* name;
        std::function<void(CHeatCoolGraph&)> set;
        int s, p;
        double x, y;
        std::function<void(const CHeatCoolGraph&, const GraphWindow&)> check;
    };
    // One check serves the accepted and the ignored rows: an accepted move expects the new value,
    // an ignored one the default 12. In both cases the foot has to stand on the value and the
    // upper end one band to its left.
    auto frost = [](double v) { return [v](const CHeatCoolGraph& g, const GraphWindow& w) {
        EXPECT_EQ(v, g.m_dSPHeatFrost);
        EXPECT_EQ(v, w.X(4, 3));
        EXPECT_EQ(v - g.m_dSPHeatSlope, w.X(4, 2));
    }; };
    // Set points are kept more than 0.1 from their neighbours, so frost may reach 15.8 but not
    // 15.9 when reduced is 16. A set point outside its limits is ignored, whereas a band is
    // clamped to 0.5 to 6: dragging the upper point to 14 asks for 21 - 14 = 7 and gives 6, which
    // shifts every heating line. The outer ends differ: frost accepts 5 itself, cooling reduced
    // does not accept 35.
    const Row rows[] = {
        {"frost 15.8 with reduced 16", nullptr, 4, 3, 15.8, 0, frost(15.8)},
        {"frost 15.9 ignored", nullptr, 4, 3, 15.9, 0, frost(12)},
        {"frost 4.9 ignored", nullptr, 4, 3, 4.9, 0, frost(12)},
        {"frost 5 accepted", nullptr, 4, 3, 5, 0, frost(5)},
        {"reduced just above frost + 0.1", nullptr, 3, 3, 12.11, 0,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(12.11, g.m_dSPHeatReduced); EXPECT_EQ(12.11 - 2, w.X(3, 2)); }},
        {"reduced at frost + 0.1 ignored", nullptr, 3, 3, 12.1, 0,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(16.0, g.m_dSPHeatReduced); EXPECT_EQ(16.0, w.X(3, 3)); }},
        {"standby below comfort - 0.1", nullptr, 2, 3, 20.89, 0,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(20.89, g.m_dSPHeatStandBy); EXPECT_EQ(20.89, w.X(2, 3)); }},
        {"standby at comfort - 0.1 ignored", nullptr, 2, 3, 20.9, 0,
         [](const CHeatCoolGraph& g, const GraphWindow&) { EXPECT_EQ(19.0, g.m_dSPHeatStandBy); }},
        {"comfort with output 60", nullptr, 1, 3, 22, 60,
         [](const CHeatCoolGraph& g, const GraphWindow& w) {
             // This point carries two values, x for the set point and y for the minimum output,
             // and they are accepted or refused together. The foot is then drawn at 22 - 2 * 0.6 =
             // 20.8 and not at the 22 that was asked for. The end of the heating override follows
             // the comfort set point.
             EXPECT_EQ(22.0, g.m_dSPHeatComfort);
             EXPECT_EQ(60.0, g.m_dSPMinHeat);
             EXPECT_EQ(20.0, w.X(1, 2));
             EXPECT_NEAR(22 - 2 * 0.6, w.X(1, 3), 1e-12);
             EXPECT_EQ(60.0, w.Y(1, 3));
             EXPECT_EQ(60.0, w.Y(1, 4));
             EXPECT_EQ(22.0, w.X(5, 3));
         }},
        {"comfort output 61 ignored as a whole", nullptr, 1, 3, 22, 61,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(21.0, g.m_dSPHeatComfort); EXPECT_EQ(0.0, g.m_dSPMinHeat); EXPECT_EQ(21.0, w.X(1, 3)); }},
        {"cooling reduced 35 ignored", [](CHeatCoolGraph& g) { g.m_dSPCoolStandby = 30; }, 8, 3, 35, 0,
         [](const CHeatCoolGraph& g, const GraphWindow&) { EXPECT_EQ(28.0, g.m_dSPCoolReduced); }},
        {"cooling reduced 34.99", [](CHeatCoolGraph& g) { g.m_dSPCoolStandby = 30; }, 8, 3, 34.99, 0,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(34.99, g.m_dSPCoolReduced); EXPECT_EQ(36.99, w.X(8, 2)); }},
        {"cooling standby 35 under reduced 35.2",
         [](CHeatCoolGraph& g) { g.m_dSPCoolComfort = 30; g.m_dSPCoolReduced = 35.2; }, 7, 3, 35, 0,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(35.0, g.m_dSPCoolStandby); EXPECT_EQ(37.0, w.X(7, 2)); }},
        {"cooling comfort moves the cooling override's end", nullptr, 6, 3, 24, 0,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(24.0, g.m_dSPCoolComfort); EXPECT_EQ(24.0, w.X(9, 3)); EXPECT_EQ(26.0, w.X(6, 2)); }},
        {"cooling comfort at standby - 0.1 ignored", nullptr, 6, 3, 24.9, 0,
         [](const CHeatCoolGraph& g, const GraphWindow&) { EXPECT_EQ(23.0, g.m_dSPCoolComfort); }},
        {"heating band past the comfort point", nullptr, 1, 2, 22, 100,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(0.5, g.m_dSPHeatSlope); EXPECT_EQ(20.5, w.X(1, 2)); EXPECT_EQ(11.5, w.X(4, 2)); }},
        {"heating band 7 K left", nullptr, 1, 2, 14, 100,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(6.0, g.m_dSPHeatSlope); EXPECT_EQ(15.0, w.X(1, 2)); EXPECT_EQ(13.0, w.X(2, 2)); }},
        {"cooling band below", nullptr, 6, 2, 22, 100,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(0.5, g.m_dSPCoolSlope); EXPECT_EQ(28.5, w.X(8, 2)); }},
        {"cooling band 3.25", nullptr, 6, 2, 26.25, 100,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(3.25, g.m_dSPCoolSlope); EXPECT_EQ(28.25, w.X(7, 2)); }},
        {"heat override 100", nullptr, 5, 1, 3, 100,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(100.0, g.m_dSPHeatOverride); EXPECT_EQ(100.0, w.Y(5, 3)); }},
        {"heat override 100.5 ignored", nullptr, 5, 4, 3, 100.5,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(0.0, g.m_dSPHeatOverride); EXPECT_EQ(0.0, w.Y(5, 1)); }},
        {"cool override 0", [](CHeatCoolGraph& g) { g.m_dSPCoolOverride = 50; }, 9, 2, 3, 0,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(0.0, g.m_dSPCoolOverride); EXPECT_EQ(0.0, w.Y(9, 2)); }},
        {"cool override -0.5 ignored", [](CHeatCoolGraph& g) { g.m_dSPCoolOverride = 50; }, 9, 2, 3, -0.5,
         [](const CHeatCoolGraph& g, const GraphWindow&) { EXPECT_EQ(50.0, g.m_dSPCoolOverride); }},
        {"point at X 100 does nothing", nullptr, 1, 4, 22, 30,
         [](const CHeatCoolGraph& g, const GraphWindow& w) { EXPECT_EQ(21.0, g.m_dSPHeatComfort); EXPECT_EQ(0.0, w.Y(1, 4)); }},
        {"outside the table", nullptr, 10, 1, 22, 30,
         [](const CHeatCoolGraph& g, const GraphWindow&) { EXPECT_EQ(21.0, g.m_dSPHeatComfort); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // One window serves all rows, so members and chart are put back to the defaults first;
        // otherwise an accepted move would shift the limits of the next row.
        Fill(*w.view, Values());
        w.view->OnUpdate(nullptr, 0, nullptr);
        if (r.set)
            r.set(*w.view);
        // Calling MovePoint directly allows exact limits such as 15.9 or 100.5, which a pointer on
        // whole pixels can hardly hit. The drag test further down covers the same rules through
        // the mouse.
        w.view->MovePoint(r.s, r.p, r.x, r.y);
        r.check(*w.view, w);
    }
}

TEST(HeatCoolMouse, HoverHighlightsTheLineAndShowsItsLabel)
{
    GraphWindow w;
    ASSERT_TRUE(w.created);
    ASSERT_TRUE(w.SegmentHasColour(4, 2, 3, RGB(255, 0, 0)));
    // Ten pixels from the frost point is too far, nine is near enough.
    POINT nearFrost = w.PointPixel(4, 3);
    // The pointer goes straight up from the foot, so the distance to the point is the pixel offset
    // itself.
    nearFrost.y -= 10;
    w.MoveTo(nearFrost);
    // Nothing is expected to happen here, so there is no condition to wait for. The pause gives a
    // wrong highlight time to appear before the check.
    guitest::Pump(100);
    EXPECT_EQ(0, w.view->m_nHoverSeries);
    EXPECT_FALSE(w.Shown("Heat Frost"));
    nearFrost.y += 1;
    w.MoveTo(nearFrost);
    EXPECT_TRUE(guitest::PumpUntil([&] { return w.view->m_nHoverSeries == 4; }));
    EXPECT_EQ(3, w.view->m_nHoverPoint);
    ASSERT_TRUE(w.Hover(4, 3));
    EXPECT_TRUE(guitest::PumpUntil([&] { return w.SegmentHasColour(4, 2, 3, RGB(0, 255, 0)); }));
    EXPECT_TRUE(w.Shown("Heat Frost"));
    EXPECT_FALSE(w.Shown("Heat Reduced"));
    guitest::SaveScreenshot(w.Chart(), "heatcool-hover-frost");

    // Another series takes the highlight; the first line is red again and its label goes.
    ASSERT_TRUE(w.Hover(7, 3));
    EXPECT_TRUE(w.Shown("Cool Standby"));
    EXPECT_FALSE(w.Shown("Heat Frost"));
    EXPECT_TRUE(guitest::PumpUntil([&] { return w.SegmentHasColour(4, 2, 3, RGB(255, 0, 0)); }));
    EXPECT_TRUE(w.SegmentHasColour(7, 2, 3, RGB(0, 255, 0)));

    // Any point of the heating override shows its one label.
    w.view->m_dSPHeatOverride = 40;
    // With the default override of 0, point 3 of series 5 would lie on the foot of the comfort
    // line, both at (21, 0). Raising the override to 40 separates them, so the hover can only mean
    // the override.
    w.view->OnUpdate(nullptr, 0, nullptr);
    // Its label hangs at point 2; point 3 shows it too.
    ASSERT_TRUE(w.Hover(5, 3));
    EXPECT_TRUE(w.Shown("Heat Override"));
}

TEST(HeatCoolMouse, DragMovesTheSetPointAndItsLines)
{
    GraphWindow w;
    ASSERT_TRUE(w.created);
    const POINT start = w.PointPixel(3, 3);
    // The expected value is taken from the target pixel by the chart's own conversion. That is why
    // the dragged set point can be compared exactly, without a tolerance.
    const POINT target = {start.x - 20, start.y};
    double x = 0, y = 0;
    w.Data(target, x, y);
    // Reduced has to stay more than 0.1 above frost, which is 12. If 20 pixels reached past 12.1
    // the move would be ignored and the test would prove nothing.
    ASSERT_GT(x, 12.1);
    // The right button drags nothing.
    ASSERT_TRUE(w.Hover(3, 3));
    guitest::MouseButton(true, false);
    w.MoveTo(target);
    guitest::MouseButton(false, false);
    EXPECT_EQ(16.0, w.view->m_dSPHeatReduced);
    ASSERT_TRUE(w.Drag(3, 3, target));
    EXPECT_EQ(x, w.view->m_dSPHeatReduced);
    EXPECT_EQ(x, w.X(3, 3));
    // The upper end follows at the distance of the default band, 2, so the line keeps its slope.
    EXPECT_EQ(x - 2, w.X(3, 2));
    EXPECT_EQ(0.0, w.Y(3, 3)) << "the foot moves sideways only";
    EXPECT_EQ(std::string(FormatNumber(g_AppStrings.m_strSetpointHeatReduced, x)), w.LabelText("Heat Reduced"));
    // The table keeps one byte per series and point for a drag in progress. After the release
    // every entry has to be zero, or later moves would go on dragging.
    for (const auto& row : w.view->m_bDragging)
        for (BYTE b : row)
            EXPECT_EQ(0, b) << "released";
    EXPECT_EQ(nullptr, ::GetCapture());
    // The line is drawn where it now is.
    EXPECT_TRUE(guitest::PumpUntil([&] { return w.SegmentHasColour(3, 2, 3, RGB(0, 255, 0)); }));
}

// The acceptance rules by real drags to the pixels just inside and just outside each limit.
TEST(HeatCoolMouse, DragRulesAtTheirLimits)
{
    GraphWindow w;
    ASSERT_TRUE(w.created);
    struct Row
    {
        const char* name;
        std::function<void(CHeatCoolGraph&)> set;
        int s, p;
        // The target pixel, from the window.
        std::function<POINT(const GraphWindow&)> target;
        // The pointer to member names the value a row watches, which lets one loop read it before
        // and after the drag.
        double CHeatCoolGraph::*pValue;
        // True: the value becomes the target's data value (x or y); false: it stays.
        bool bAccepted;
        bool bUseY;
    };
    // The row of the axis, where the feet of the lines lie at output 0. The row lambdas refer to
    // this one by reference, which holds because both live until the end of the test.
    auto foot = [](const GraphWindow& w) { return w.PointPixel(4, 3).y; };
    // Each limit is approached from both sides by the pixel next to it. In the comfort rows x is
    // 21.5, well between its neighbours 19 and 23, so only the output decides: at or above 61 the
    // whole move is dropped and comfort stays, at or below 60 the minimum output takes the pixel's
    // y.
    const Row rows[] = {
        {"frost at or below 15.8", nullptr, 4, 3, [&](const GraphWindow& w) { return w.PixelAtX(15.8, foot(w), false); },
         &CHeatCoolGraph::m_dSPHeatFrost, true, false},
        {"frost at or above 15.9", nullptr, 4, 3, [&](const GraphWindow& w) { return w.PixelAtX(15.9, foot(w), true); },
         &CHeatCoolGraph::m_dSPHeatFrost, false, false},
        {"frost at or below 4.9", nullptr, 4, 3, [&](const GraphWindow& w) { return w.PixelAtX(4.9, foot(w), false); },
         &CHeatCoolGraph::m_dSPHeatFrost, false, false},
        {"cooling reduced at or above 35", [](CHeatCoolGraph& g) { g.m_dSPCoolStandby = 30; }, 8, 3,
         [&](const GraphWindow& w) { return w.PixelAtX(35, foot(w), true); }, &CHeatCoolGraph::m_dSPCoolReduced, false, false},
        {"cooling reduced below 35", [](CHeatCoolGraph& g) { g.m_dSPCoolStandby = 30; }, 8, 3,
         [&](const GraphWindow& w) { return w.PixelAtX(34.8, foot(w), false); }, &CHeatCoolGraph::m_dSPCoolReduced, true, false},
        {"comfort output at or above 61", nullptr, 1, 3,
         [&](const GraphWindow& w) { return w.PixelAtY(61, w.Pixel(21.5, 0).x, true); }, &CHeatCoolGraph::m_dSPHeatComfort, false, false},
        {"comfort output at or below 60", nullptr, 1, 3,
         [&](const GraphWindow& w) { return w.PixelAtY(60, w.Pixel(21.5, 0).x, false); }, &CHeatCoolGraph::m_dSPMinHeat, true, true},
        {"override at or below 100", [](CHeatCoolGraph& g) { g.m_dSPHeatOverride = 40; }, 5, 2,
         [&](const GraphWindow& w) { return w.PixelAtY(100, w.Pixel(13, 0).x, false); }, &CHeatCoolGraph::m_dSPHeatOverride, true, true},
        {"override at or above 100.5", [](CHeatCoolGraph& g) { g.m_dSPHeatOverride = 40; }, 5, 2,
         [&](const GraphWindow& w) { return w.PixelAtY(100.5, w.Pixel(13, 0).x, true); }, &CHeatCoolGraph::m_dSPHeatOverride, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Fill(*w.view, Values());
        if (r.set)
            r.set(*w.view);
        // Unlike in the MovePoint test the update comes after set, because a drag begins at the
        // pixel where the point is drawn, and that has to match the changed members.
        w.view->OnUpdate(nullptr, 0, nullptr);
        // The start value is read after set, so an ignored drag is compared with this row's own
        // value and not with the default.
        const double before = w.view->*r.pValue;
        const POINT target = r.target(w);
        double x = 0, y = 0;
        w.Data(target, x, y);
        ASSERT_TRUE(w.Drag(r.s, r.p, target));
        EXPECT_EQ(r.bAccepted ? (r.bUseY ? y : x) : before, w.view->*r.pValue) << "target " << x << ", " << y;
    }

    // The bands: past the comfort point 0.5, far left 6.
    Fill(*w.view, Values());
    w.view->OnUpdate(nullptr, 0, nullptr);
    // The upper ends of the lines lie in the row of 100 %. Keeping the pointer in that row leaves
    // only the x part of the move.
    const long top = w.PointPixel(1, 2).y;
    // Right of the comfort point the band would be 21 - 22 = -1, so it is held at 0.5 and the
    // point is drawn at 20.5. The next drag starts from there; its 21 - 14 = 7 is held at 6, which
    // puts the point at 15.
    ASSERT_TRUE(w.Drag(1, 2, w.PixelAtX(22, top, true)));
    EXPECT_EQ(0.5, w.view->m_dSPHeatSlope);
    EXPECT_EQ(20.5, w.X(1, 2));
    ASSERT_TRUE(w.Drag(1, 2, w.PixelAtX(14, top, false)));
    EXPECT_EQ(6.0, w.view->m_dSPHeatSlope);
    EXPECT_EQ(15.0, w.X(1, 2));
}

TEST(HeatCoolMouse, LeavingTheChartEndsTheHighlight)
{
    GraphWindow w;
    ASSERT_TRUE(w.created);
    ASSERT_TRUE(w.Hover(2, 3));
    ASSERT_TRUE(w.Shown("Heat Standby"));
    CRect rc;
    w.view->m_lblTnHeatingCaption.GetClientRect(&rc);
    // The caption lies beside the chart in the same view, so the pointer leaves the chart without
    // leaving the window.
    guitest::MoveMouseTo(w.view->m_lblTnHeatingCaption.m_hWnd, rc.Width() / 2, rc.Height() / 2);
    EXPECT_TRUE(guitest::PumpUntil([&] { return w.view->m_nHoverSeries == 0; }, 5000));
    EXPECT_EQ(0, w.view->m_nHoverPoint);
    EXPECT_FALSE(w.Shown("Heat Standby"));
    EXPECT_TRUE(guitest::PumpUntil([&] { return w.SegmentHasColour(2, 2, 3, RGB(255, 0, 0)); }));

    // A drag that leaves the chart ends there: further moves change nothing until the release.
    ASSERT_TRUE(w.Hover(2, 3));
    guitest::MouseButton(true);
    guitest::MoveMouseTo(w.view->m_lblTnHeatingCaption.m_hWnd, rc.Width() / 2, rc.Height() / 2);
    EXPECT_TRUE(guitest::PumpUntil([&] { return w.view->m_nHoverSeries == 0; }));
    // The value is taken only after the highlight has gone. Moves on the way out may have counted,
    // and only what follows the end of the drag is under test.
    const double held = w.view->m_dSPHeatStandBy;
    // 18 would be a valid standby, between reduced 16 and comfort 21. If the value stays, it is
    // because the drag has ended and not because a rule refused the move.
    w.MoveTo(w.PixelAtX(18, w.PointPixel(2, 3).y, false));
    guitest::Pump(50);
    EXPECT_EQ(held, w.view->m_dSPHeatStandBy);
    guitest::MouseButton(false);
}

namespace {

// Sends one key press to the focused window of this desktop.
void PressKey(WORD vk)
{
    // Key down and key up go out in one SendInput call, so no other input comes between them. The
    // keys go to whichever window has the focus, so the caller has to set it first.
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = vk;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, keys, sizeof(INPUT));
    guitest::Pump(50);
}

// A dialog that the answer did not end: cancelled by a timer, so that the test fails instead of waiting.
thread_local HWND t_hAnswered = nullptr;
// A timer procedure gets no user data, so the dialog and the outcome are passed through variables.
// It runs on the thread that set the timer, which is why one copy per thread is enough.
thread_local bool t_bStuck = false;

void CALLBACK CancelStuckDialog(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(nullptr, nId);
    // The dialog may have ended just before the timer fired, so the handle is checked before it is
    // used. The timer was stopped first because it would otherwise repeat.
    if (t_hAnswered && ::IsWindow(t_hAnswered)) {
        t_bStuck = true;
        ::PostMessageA(t_hAnswered, WM_COMMAND, IDCANCEL, 0);
    }
}

// Clicks the label and answers the value dialog it opens: End (the top of the range), then a click
// on the button.
std::string ClickAndAnswer(CLabelCtrl& label, int nButton)
{
    std::string caption, under;
    // Both variables are cleared for each call, so a stuck dialog from an earlier call does not
    // count against this one.
    t_hAnswered = nullptr;
    t_bStuck = false;
    UINT_PTR nTimer = 0;
    guitest::WithMessageBoxAnswer(
        [&] {
            CRect rc;
            label.GetClientRect(&rc);
            guitest::ClickAt(label.m_hWnd, rc.Width() / 2, rc.Height() / 2);
        },
        [&](HWND hDlg) {
            t_hAnswered = hDlg;
            // Without a window SetTimer chooses the id itself and returns it; the id is needed to
            // stop the timer after the dialog. Three seconds is the time the dialog gets before it
            // is cancelled.
            nTimer = ::SetTimer(nullptr, 0, 3000, CancelStuckDialog);
            caption = guitest::WindowText(hDlg);
            // Above the top-most test window and away from the screen's centre, where the message
            // boxes of other test programs appear, so that the click reaches the button.
            ::SetWindowPos(hDlg, HWND_TOPMOST, 700, 40, 0, 0, SWP_NOSIZE);
            ::SetFocus(::GetDlgItem(hDlg, IDC_VALUE_SLIDER));
            // End moves the slider to the top of its range, so the value that OK writes also shows
            // the range's upper limit.
            PressKey(VK_END);
            const HWND hButton = ::GetDlgItem(hDlg, nButton);
            const POINT center = guitest::ClientCenter(hButton);
            // WindowFromPoint needs screen coordinates while ClickAt needs client ones, so a copy
            // of the centre is converted.
            POINT screen = center;
            ::ClientToScreen(hButton, &screen);
            const HWND hUnder = ::WindowFromPoint(screen);
            DWORD dwProcess = 0;
            ::GetWindowThreadProcessId(hUnder, &dwProcess);
            char cls[64] = "";
            ::GetClassNameA(hUnder, cls, sizeof cls);
            // What lies under the pointer is noted before the click, because the dialog is gone
            // afterwards. The text is used only in the failure message.
            under = std::string(cls) + " \"" + guitest::WindowText(hUnder) + "\"" +
                    (dwProcess == ::GetCurrentProcessId() ? " of this process" : " of another process") +
                    (hUnder == hButton ? " (the button)" : "");
            guitest::ClickAt(hButton, center.x, center.y);
        });
    ::KillTimer(nullptr, nTimer);
    // The timer is stopped before this check, so it cannot fire into a later dialog. If no dialog
    // opened, caption is still empty and the caller's comparison with the title fails.
    EXPECT_FALSE(t_bStuck) << "the dialog did not end with the button; under the pointer: " << under;
    t_hAnswered = nullptr;
    return caption;
}

} // namespace

TEST(HeatCoolDialog, IntegralTimeDialogWritesOnOkOnly)
{
    GraphWindow w;
    ASSERT_TRUE(w.created);
    w.view->m_dSPTnHeating = 120;
    // Without the flag the update would hide the dead-zone label, and the click on it further down
    // would have no target.
    w.view->m_bShowDeadZone = true;
    w.view->OnUpdate(nullptr, 0, nullptr);
    const std::string before = w.view->m_lblTnHeating.GetText().GetString();

    EXPECT_EQ(std::string(g_AppStrings.m_strTnHeatingTitle), ClickAndAnswer(w.view->m_lblTnHeating, IDCANCEL));
    // The slider stood at its top when Cancel was pressed, so an unchanged 120 shows that the
    // dialog keeps its position to itself until OK.
    EXPECT_EQ(120.0, w.view->m_dSPTnHeating);
    EXPECT_EQ(before, std::string(w.view->m_lblTnHeating.GetText()));

    EXPECT_EQ(std::string(g_AppStrings.m_strTnHeatingTitle), ClickAndAnswer(w.view->m_lblTnHeating, IDOK));
    EXPECT_EQ(1000.0, w.view->m_dSPTnHeating);
    EXPECT_EQ(std::string(FormatNumber(g_AppStrings.m_strTnHeating, 1000)), std::string(w.view->m_lblTnHeating.GetText()));
    // Heating was changed alone; a dialog writing to the wrong member would show here.
    EXPECT_EQ(0.0, w.view->m_dSPTnCooling);

    // The dead-zone dialog goes to 500 s.
    EXPECT_EQ(std::string(g_AppStrings.m_strDeadZone), ClickAndAnswer(w.view->m_lblDeadZone, IDOK));
    // The two integral times reach 1000 and the dead zone 500, so each label opens the dialog with
    // its own range.
    EXPECT_EQ(500.0, w.view->m_dSPDeadZone);
    EXPECT_EQ(std::string(FormatNumber(g_AppStrings.m_strDeadZoneValue, 500)), std::string(w.view->m_lblDeadZone.GetText()));
    EXPECT_EQ(std::string(g_AppStrings.m_strTnCoolingTitle), ClickAndAnswer(w.view->m_lblTnCooling, IDOK));
    EXPECT_EQ(1000.0, w.view->m_dSPTnCooling);
}

namespace {

// The document on the test network with this view as its heating/cooling page.
struct DocumentWithGraph
{
    DocumentWithGraph()
    {
        // The fixture's page has no window: this one takes its place.
        f.doc->RemoveView(f.heatCool);
        // The new view is tied to the document through the create context, so the document's reads
        // and applies reach the real chart.
        window.reset(new GraphWindow(f.doc));
    }
    ~DocumentWithGraph() { window.reset(); }

    // The window uses the document and has to go before it. The destructor drops it explicitly,
    // and the order of these two members gives the same result.
    DocumentFixture f;
    std::unique_ptr<GraphWindow> window;
};

} // namespace

TEST(HeatCoolEndToEnd, DeviceReadFillsTheChartAndADraggedSetPointIsApplied)
{
    DocumentWithGraph d;
    GraphWindow& w = *d.window;
    ASSERT_TRUE(w.created);
    // A minimum comfort output of 30 % (6000 x 0.005) on the device.
    d.f.Store("FCU 11", "UCPT_YminComfort", "1770");
    // Heating comfort 21.0 (word 3 of the set-point record, 2100 x 0.01).
    d.f.Store("FCU 11", "SCPT_60", "092E09F60B220834079E0672");
    // The stored values have to be in place before the document is opened and the device read;
    // changing them later would leave the page with the old ones.
    d.f.Open();
    ASSERT_EQ(0, d.f.Configure("Floor 1", "FCU 11").wCode);
    CHeatCoolGraph& v = *w.view;
    ASSERT_EQ(21.0, v.m_dSPHeatComfort);
    ASSERT_EQ(2.0, v.m_dSPHeatSlope);
    EXPECT_NEAR(20.4, w.X(1, 3), 1e-9);
    EXPECT_EQ(30.0, w.Y(1, 3));
    EXPECT_EQ(100.0, w.X(1, 4));
    EXPECT_EQ(30.0, w.Y(1, 4));
    // The values are copied from the view, so ExpectModel compares the chart with the members.
    // That the members match the device is checked separately, for comfort, band and frost.
    Values device;
    device.frost = v.m_dSPHeatFrost;
    device.hRed = v.m_dSPHeatReduced;
    device.hStb = v.m_dSPHeatStandBy;
    device.hCom = v.m_dSPHeatComfort;
    device.cCom = v.m_dSPCoolComfort;
    device.cStb = v.m_dSPCoolStandby;
    device.cRed = v.m_dSPCoolReduced;
    device.minH = v.m_dSPMinHeat;
    device.xph = v.m_dSPHeatSlope;
    device.xpc = v.m_dSPCoolSlope;
    device.yfh = v.m_dSPHeatOverride;
    device.yfc = v.m_dSPCoolOverride;
    EXPECT_EQ(8.5, device.frost) << "the device's own frost set point";
    ExpectModel(w, device);
    EXPECT_EQ(std::string(FormatNumber(g_AppStrings.m_strTnHeating, 300)), std::string(v.m_lblTnHeating.GetText()));
    EXPECT_TRUE(v.m_lblDeadZone.IsWindowVisible()) << "the extended device kind shows its dead zone";

    // Heating standby dragged a few pixels left, then applied.
    const std::string before = d.f.Stored("FCU 11", "SCPT_60");
    POINT target = w.PointPixel(2, 3);
    // Twelve pixels to the left stay within the rules, as the exact comparison after the drag
    // confirms; a refused move would leave the old set point.
    target.x -= 12;
    double x = 0, y = 0;
    w.Data(target, x, y);
    ASSERT_TRUE(w.Drag(2, 3, target));
    ASSERT_EQ(x, v.m_dSPHeatStandBy);
    d.f.Apply();
    const std::string after = d.f.Stored("FCU 11", "SCPT_60");
    char word[5];
    // The conversion to long cuts off the fraction, so a product a hair below a whole number, such
    // as 1859.9999999, would lose one hundredth; the small addition prevents that. The mask limits
    // the value to four hex digits, which with the terminator fill the five characters of word.
    std::snprintf(word, sizeof word, "%04X", unsigned(long(x * 100 + 1e-6)) & 0xFFFF);
    // Sixteen hex digits are the four words in front of standby. Everything except the four digits
    // at offset 16 has to come back unchanged, so an apply may not disturb the neighbouring set
    // points.
    EXPECT_EQ(before.substr(0, 16) + word + before.substr(20), after) << "heating standby is word 5 of the record";
}

namespace {

// The text of a key as the string file beside the test holds it ("key = text" lines).
std::string ShippedText(const std::string& key)
{
    std::istringstream file(testsupport::ReadFile(testsupport::ModuleDir() + "ombrel"));
    for (std::string line; std::getline(file, line);) {
        // getline removes only the line feed, so the carriage return of a Windows line end has to
        // go, or it would become part of the text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t equals = line.find('=');
        // The key has to start the line and be followed by nothing but spaces up to the equals
        // sign. Looking for "setpoint_heat" in a line "setpoint_heat_frost = ..." finds an
        // underscore at that place and skips the line. The first match wins.
        if (equals == std::string::npos || line.compare(0, key.size(), key) != 0 ||
            line.find_first_not_of(' ', key.size()) != equals)
            continue;
        const std::size_t text = line.find_first_not_of(' ', equals + 1);
        // Spaces after the equals sign are dropped and those at the end are kept. A key without
        // text gives an empty string and is not a failure.
        return text == std::string::npos ? "" : line.substr(text);
    }
    ADD_FAILURE() << "no key " << key << " in the string file";
    return "";
}

// The C library's printf of one double.
std::string Printed(const std::string& format, double dValue)
{
    // The format has to contain exactly one conversion for a double, as each text used here does.
    // A result longer than 255 characters would be cut.
    char text[256] = "";
    std::snprintf(text, sizeof text, format.c_str(), dValue);
    return text;
}

} // namespace

TEST(HeatCoolEndToEnd, DeviceReadShowsEachValueInItsOwnChartLabel)
{
    DocumentWithGraph d;
    GraphWindow& w = *d.window;
    ASSERT_TRUE(w.created);
    // A different value in every set point, band and output the labels show. The set-point record
    // in 0.01 °C: cooling comfort 24.3, standby 26.7, reduced 29.1; heating comfort 21.4, standby
    // 18.6, reduced 15.2.
    d.f.Store("FCU 11", "SCPT_60", "097E0A6E0B5E085C074405F0");
    // Temperatures and bands count in hundredths, 037A = 890 giving 8.9. Outputs count in steps of
    // 0.005 %: 1BBC = 7100 gives 35.5 and 3264 = 12900 gives 64.5.
    d.f.Store("FCU 11", "UCPT_XshFrost", "037A");     // 8.9 °C
    d.f.Store("FCU 11", "UCPT_Xph", "00E6");          // 2.3 K
    d.f.Store("FCU 11", "UCPT_Xpc", "00AA");          // 1.7 K
    d.f.Store("FCU 11", "UCPT_YminComfort", "09C4");  // 12.5 % in 0.005 %
    d.f.Store("FCU 11", "UCPT_Yfh", "1BBC");          // 35.5 %
    d.f.Store("FCU 11", "UCPT_Yfc", "3264");          // 64.5 %
    d.f.Open();
    ASSERT_EQ(0, d.f.Configure("Floor 1", "FCU 11").wCode);

    struct Row { const char* label; const char* key; double value; };
    // The values are all different, so two labels that were swapped, or a label fed from the wrong
    // member, cannot pass.
    const Row rows[] = {
        {"Heat Override", "yfh", 35.5},
        {"Heat Slope", "xp_heating", 2.3},
        {"Heat Frost", "setpoint_heat_frost", 8.9},
        {"Heat Reduced", "setpoint_heat_reduced", 15.2},
        {"Heat Standby", "setpoint_heat_standby", 18.6},
        {"Heat Comfort", "setpoint_heat_comfort", 21.4},
        {"Cool Reduced", "setpoint_cool_reduced", 29.1},
        {"Cool Standby", "setpoint_cool_standby", 26.7},
        {"Cool Comfort", "setpoint_cool_comfort", 24.3},
        {"Cool Override", "yfc", 64.5},
        {"Cool Slope", "xp_cooling", 1.7},
    };
    for (const Row& r : rows) {
        std::string expected = Printed(ShippedText(r.key), r.value);
        // The comfort label adds the minimum heating output on a line of its own.
        if (std::string(r.label) == "Heat Comfort")
            expected += "\n" + Printed(ShippedText("min_heating"), 12.5);
        EXPECT_EQ(expected, w.LabelText(r.label)) << r.label;
    }
    // The literal is split because C is a hex digit: written together, \xB0C would be read as one
    // escape. This line also fixes one complete text, independent of what the string file says.
    EXPECT_EQ("Heating standby: 18.6 \xB0" "C", w.LabelText("Heat Standby")) << "the string file's text, filled";
}

TEST(HeatCoolScreens, DemoDeviceGraph)
{
    DocumentWithGraph d;
    GraphWindow& w = *d.window;
    ASSERT_TRUE(w.created);
    d.f.Open();
    ASSERT_EQ(0, d.f.Configure("Floor 1", "FCU 11").wCode);
    guitest::Pump(200);
    // The parent is the frame, so the picture shows the labels around the chart as well. The
    // pictures are for looking at; the test itself checks only that the read and the hover
    // succeed.
    guitest::SaveScreenshot(::GetParent(w.view->m_hWnd), "heatcool-fcu11");
    ASSERT_TRUE(w.Hover(1, 3));
    guitest::Pump(200);
    guitest::SaveScreenshot(::GetParent(w.view->m_hWnd), "heatcool-fcu11-hover-comfort");
}

TEST(HeatCoolFailures, WithoutTheChartControlTheViewLogsAndKeepsWorking)
{
    // The capture starts before the window, because the missing chart is reported while the view
    // is being set up.
    LogCapture log;
    GraphWindow w(nullptr, 640, 420, new GraphWithoutChart);
    ASSERT_TRUE(w.created);
    EXPECT_EQ(nullptr, w.view->m_chart.GetInterfacePtr());
    EXPECT_EQ(nullptr, w.view->m_group.GetInterfacePtr());
    // The wording comes from the system and depends on its language, so it is built at run time
    // and not written out.
    const std::string pointer = "COM Error: " + std::string(_com_error(E_POINTER).ErrorMessage()) + "\r\n";
    EXPECT_TRUE(Contains(log.Text(), pointer)) << log.Text();

    // Updates, chart events and the timer do nothing harmful; the value labels stay as they were.
    w.view->m_dSPTnHeating = 300;
    w.view->OnUpdate(nullptr, 0, nullptr);
    // The integral time was set to 300, yet the label keeps its start text: without a chart the
    // update ends before it reaches the value labels.
    EXPECT_EQ(std::string(g_AppStrings.m_strHeating), std::string(w.view->m_lblTnHeating.GetText()));
    // With no control to raise events, the handlers are called directly. Each of them has to cope
    // with the empty chart and group pointers.
    w.view->OnChartMouseMove(0, 0, 10, 10);
    w.view->OnChartMouseDown(1, 0, 10, 10);
    w.view->OnChartMouseUp(1, 0, 10, 10);
    w.view->SendMessage(WM_TIMER, 1);
    EXPECT_EQ(0, w.view->m_nHoverSeries);
    EXPECT_TRUE(::IsWindow(w.view->m_hWnd));
}

TEST(HeatCoolFailures, FailingChartCallsAreLoggedWithTheirTexts)
{
    LogCapture log;
    GraphWindow w;
    ASSERT_TRUE(w.created);

    // The labels gone: the label texts fail, the points are still drawn.
    CChart2D::RemoveAllLabels(CChart2D::GetLabelList(w.view->m_chart));
    // Only what is logged after this position is examined, so messages from setting up the window
    // do not count.
    std::size_t before = log.Text().size();
    w.view->m_dSPHeatFrost = 9;
    w.view->OnUpdate(nullptr, 0, nullptr);
    std::string added = log.Text().substr(before);
    EXPECT_TRUE(Contains(added, "\tCOM Error: ")) << added;
    // The missing labels are reported on their own and do not end the update: no line names
    // OnUpdate, and the frost point is still drawn at 9.
    EXPECT_FALSE(Contains(added, "OnUpdate Error")) << added;
    EXPECT_EQ(9.0, w.X(4, 3));
    // Hovering a point whose label is gone still highlights it.
    const POINT frost = w.PointPixel(4, 3);
    w.view->OnChartMouseMove(0, 0, frost.x, frost.y);
    EXPECT_EQ(4, w.view->m_nHoverSeries);

    // Fewer series than the view draws: the update stops with the chart's description, the chart
    // leaves its batch and still draws; a drag on a missing series is logged too.
    CChart2D::SetSeriesCount(w.Data(), 3);
    // Series 1 to 3 can still be drawn, so the failure comes at series 4, in the middle of the
    // update. The check on the batch then shows that drawing is released on the error path too; a
    // chart left in its batch would stop repainting.
    before = log.Text().size();
    w.view->OnUpdate(nullptr, 0, nullptr);
    added = log.Text().substr(before);
    EXPECT_TRUE(Contains(added, "\tCHeatCoolGraph::OnUpdate Error, --> Series 4 does not exist")) << added;
    EXPECT_EQ(0, long(Get(w.view->m_chart, 6))) << "batch ended";
    // Series 4 no longer exists, so it cannot be hovered with the mouse and the drag state is set
    // by hand. The hover numbers count from 1, the drag table from 0: [3][2] is series 4, point 3.
    w.view->m_nHoverSeries = 4;
    w.view->m_nHoverPoint = 3;
    w.view->m_bDragging[3][2] = 1;
    before = log.Text().size();
    w.view->OnChartMouseMove(1, 0, frost.x + 5, frost.y);
    added = log.Text().substr(before);
    EXPECT_TRUE(Contains(added, "\tCOM Error: ")) << added;
    // The release after the failed move has to go through as well, and the view's window has to
    // survive both.
    w.view->OnChartMouseUp(1, 0, frost.x + 5, frost.y);
    EXPECT_TRUE(::IsWindow(w.view->m_hWnd));
}
