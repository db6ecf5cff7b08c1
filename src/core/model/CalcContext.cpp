#include "model/CalcContext.h"

#include <optional>

#include "model/CCalcExeption.h"
#include "settings/COrvalinApp.h"

short g_Lastfall = LF_VOLLLAST;
short g_Lauf = -1;

namespace {

bool g_bRunActive = false;

// Claims the run before the context scope saves the context a refused run must not touch.
short ClaimRun() {
    if (g_bRunActive)
        throw CCalcExeption("CCalcRun: eine Berechnung läuft bereits");
    g_bRunActive = true;
    return LF_VOLLLAST;
}

} // namespace

CCalcContextScope::CCalcContextScope(short lastfall, short lauf) : m_nLastfall(g_Lastfall), m_nLauf(g_Lauf) {
    g_Lastfall = lastfall;
    g_Lauf = lauf;
}

CCalcContextScope::~CCalcContextScope() {
    g_Lastfall = m_nLastfall;
    g_Lauf = m_nLauf;
}

CCalcRun::CCalcRun() : m_scope(ClaimRun(), -1) {}

CCalcRun::~CCalcRun() {
    g_bRunActive = false;
}

void CCalcRun::SetCase(short lastfall, short lauf) {
    g_Lastfall = lastfall;
    g_Lauf = lauf;
}

bool CCalcRun::IsActive() {
    return g_bRunActive;
}

namespace {
bool g_calcCommandRunning = false;
}

bool IsCalculationRunning() {
    return g_bRunActive || g_calcCommandRunning;
}

CCalcRunScope::CCalcRunScope() : m_bWasRunning(g_calcCommandRunning) {
    g_calcCommandRunning = true;
}

CCalcRunScope::~CCalcRunScope() {
    g_calcCommandRunning = m_bWasRunning;
}

// ---------------------------------------------------------------- the run's own reads

namespace {

struct CRunReads {
    unsigned serial = 0; // 0: no run in progress
    bool dinKorrektur = true;
    int kondensationVariante = 0;
    bool stroemSicherung = true;
    double maxDistance = 0.3;
};

CRunReads g_run;
unsigned g_lastSerial = 0;
// The settings file is taken as it was at the start of the run.
std::optional<COrvalinApp::CSettingsHold> g_settingsHold;

bool ReadDinKorrektur() {
    return theApp.GetProfileInt("Global", "DinKorrektur", 1) != 0;
}
int ReadKondensationVariante() {
    return theApp.GetProfileInt("Kondensation", "Variante", 0);
}
bool ReadStroemSicherung() {
    return theApp.GetProfileInt("Wrz", "StroemSicherung", 1) != 0;
}
double ReadMaxDistance() {
    double md = 0.3;
    COrvalinApp::ReadIniDouble("Global", "MaxDistance", &md, theApp.GetProfilePath(), 0.3);
    return md;
}

} // namespace

CCalcRunContext::CCalcRunContext() : m_bOuter(g_run.serial == 0) {
    if (!m_bOuter)
        return;
    g_settingsHold.emplace(theApp);
    CRunReads r;
    r.dinKorrektur = ReadDinKorrektur();
    r.kondensationVariante = ReadKondensationVariante();
    r.stroemSicherung = ReadStroemSicherung();
    r.maxDistance = ReadMaxDistance();
    // never 0, also after the counter wrapped
    r.serial = ++g_lastSerial == 0 ? ++g_lastSerial : g_lastSerial;
    g_run = r;
}

CCalcRunContext::~CCalcRunContext() {
    if (!m_bOuter)
        return;
    g_run = CRunReads();
    g_settingsHold.reset();
}

unsigned CCalcRunContext::Serial() {
    return g_run.serial;
}

bool CCalcRunContext::DinKorrektur() {
    return g_run.serial ? g_run.dinKorrektur : ReadDinKorrektur();
}

int CCalcRunContext::KondensationVariante() {
    return g_run.serial ? g_run.kondensationVariante : ReadKondensationVariante();
}

bool CCalcRunContext::StroemSicherung() {
    return g_run.serial ? g_run.stroemSicherung : ReadStroemSicherung();
}

double CCalcRunContext::MaxDistance() {
    return g_run.serial ? g_run.maxDistance : ReadMaxDistance();
}
