#include "model/CalcContext.h"

short g_Lastfall = LF_VOLLLAST;
short g_Lauf = -1;

CCalcContextScope::CCalcContextScope(short lastfall, short lauf) : m_nLastfall(g_Lastfall), m_nLauf(g_Lauf) {
    g_Lastfall = lastfall;
    g_Lauf = lauf;
}

CCalcContextScope::~CCalcContextScope() {
    g_Lastfall = m_nLastfall;
    g_Lauf = m_nLauf;
}

namespace {
bool g_calcRunning = false;
}

bool IsCalculationRunning() { return g_calcRunning; }

CCalcRunScope::CCalcRunScope() : m_bWasRunning(g_calcRunning) { g_calcRunning = true; }

CCalcRunScope::~CCalcRunScope() { g_calcRunning = m_bWasRunning; }
