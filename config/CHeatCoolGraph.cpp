#include "CHeatCoolGraph.h"

IMPLEMENT_DYNCREATE(CHeatCoolGraph, CFormView)

CHeatCoolGraph::CHeatCoolGraph() : CFormView(IDD)
{
}
