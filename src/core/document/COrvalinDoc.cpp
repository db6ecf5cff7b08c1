#include "document/COrvalinDoc.h"

#include "model/CGrunddaten.h"
#include "model/ModelPages.h"
#include "platform/mfc/Exceptions.h"
#include "resources/StringTable.h"
#include "values/CDatenbank.h"
#include "values/CInfoDBTable.h"
#include "values/DbColumns.h"
#include "values/NumericFunctions.h"
#include "values/ProgramGlobals.h"

IMPLEMENT_DYNAMIC(COrvalinDoc, CObject)

namespace {

// The room pages find the room records of the document they belong to.
CAufRaumMFArray *AufRaumMFOfCurrentDocument() {
    auto *doc = theApp.QueryDocInfo(DI_DOCUMENT).As<COrvalinDoc>();
    return doc ? &doc->AufRaumMF() : nullptr;
}

// The basic data ask the project data of the document they belong to for the heights of
// the project's places.
void ProjectHeightOfCurrentDocument(double *site, double *other) {
    auto *doc = theApp.QueryDocInfo(DI_DOCUMENT).As<COrvalinDoc>();
    if (!doc)
        return;
    if (site)
        *site = doc->Projekt().m_dSHoehe;
    if (other)
        *other = doc->Projekt().m_dEHoehe;
}

} // namespace

// ---------------------------------------------------------------- scope

COrvalinDoc::CScope::CScope(COrvalinDoc &doc)
    : m_doc(doc), m_bWasCurrent(doc.IsCurrent()), m_app(theApp, &doc), m_nTuev(g_Tuev), m_nGrenzen(Grenzen) {
    g_Tuev = doc.m_nTuev;
    Grenzen = doc.m_nGrenzen;
}

COrvalinDoc::CScope::~CScope() {
    // Inside a scope of the project that answers anyway its calculation kind and limits may
    // have been read anew (an undo step): they stay in force. Another project's come back.
    g_Tuev = m_bWasCurrent ? m_doc.m_nTuev : m_nTuev;
    Grenzen = m_bWasCurrent ? m_doc.m_nGrenzen : m_nGrenzen;
}

COrvalinDoc::CCopyRunScope::CCopyRunScope() : m_nCalculated(g_BerechnungAktuell) {}

COrvalinDoc::CCopyRunScope::~CCopyRunScope() {
    g_BerechnungAktuell = m_nCalculated;
}

void COrvalinDoc::Activate() {
    theApp.SetActiveDocument(this);
    g_Tuev = m_nTuev;
    Grenzen = m_nGrenzen;
    g_BerechnungAktuell = m_bBerechnet;
}

bool COrvalinDoc::IsCurrent() const {
    return theApp.GetCurrentDocument() == static_cast<const IDocInfoProvider *>(this);
}

void COrvalinDoc::PublishWhenCurrent() {
    if (!IsCurrent())
        return;
    g_Tuev = m_nTuev;
    Grenzen = m_nGrenzen;
}

// ---------------------------------------------------------------- lifecycle

COrvalinDoc::COrvalinDoc() {
    m_nStartIndex = theApp.GetProfileInt("VERB", "StartIndex", 0);
    m_nMaxIteration = theApp.GetProfileInt("Global", "MaxIteration", 500);
    m_bDinKorrektur = theApp.GetProfileInt("Global", "DinKorrektur", 1) != 0 ? 1 : 0;
    m_nIterationMax = theApp.GetProfileInt("Global", "IterationMax", 5);
    m_dMaxDistance = StringToDouble(theApp.GetProfileString("Global", "MaxDistance", ".3"));
    m_nKondensation = theApp.GetProfileInt("Kondensation", "Kondensat", 0);
    m_nGaskonstante = theApp.GetProfileInt("Gaskonstante", "R", 0);
    m_nSchichten = theApp.GetProfileInt("WDW", "Schichten", 1);
    // a new project starts from the general settings; a project file brings its own
    m_nTuev = theApp.GetProfileInt("Global", "Tuev", 1) != 0 ? 1 : 0;
    const int grenzen = theApp.GetProfileInt("Global", "Grenzen", GRENZEN_STANDARD);
    m_nGrenzen = grenzen >= GRENZEN_STANDARD && grenzen <= GRENZEN_KEINE ? grenzen : GRENZEN_STANDARD;
    ReadEN13384A3();
    m_SKopf.m_pAufBauE = &m_AufBauE;
    m_SKopf.m_pAufRaum = &m_AufRaum;
    CGrunddaten::SetProjectHeightSource(&ProjectHeightOfCurrentDocument);
    SetAufRaumMFArraySource(&AufRaumMFOfCurrentDocument);
    theApp.RegisterDocument(this);
}

COrvalinDoc::~COrvalinDoc() {
    theApp.UnregisterDocument(this);
    UnlinkChain();
    m_arAbzweige.DeleteAllObjects();
    m_arSchorn.DeleteAllObjects();
    m_arVerb.DeleteAllObjects();
    m_arWaerme.DeleteAllObjects();
    // Only a project that is on the disk under its path can be opened again as the last one.
    const CString &path = CVRQDoc::GetPathName();
    if (m_bOnDisk && !path.IsEmpty() && path.Find('*') < 0) {
        // a path too long for the settings file leaves no other project as the last one
        const CString text = COrvalinApp::PathForProfile(path);
        theApp.WriteProfileString("Global", "LstPrj", text.IsEmpty() ? nullptr : text.c_str());
    }
}

std::unique_ptr<CVRQDoc> COrvalinDoc::CreateEmpty() const {
    return std::make_unique<COrvalinDoc>();
}

void COrvalinDoc::CopyFrom(CVRQDoc &other) {
    auto *source = dynamic_cast<COrvalinDoc *>(&other);
    if (!source)
        throw CException("a project can only be copied from a project");
    CopyDocument(*source);
}

void COrvalinDoc::UnlinkChain() {
    if (m_pKette) {
        m_pKette->UnlinkAll();
        m_pKette = nullptr;
    }
}

// ---------------------------------------------------------------- flags

void COrvalinDoc::SetModifiedFlag(bool modified) {
    if (modified) {
        m_bBerechnet = 0;
        g_BerechnungAktuell = 0;
        UpdateAllViews(HINT_MODIFIED);
    }
    if (!g_UnterdrueckeGeaendert || !modified)
        CVRQDoc::SetModifiedFlag(modified);
}

void COrvalinDoc::SetModifiedFlagOnly(bool modified) {
    if (!g_UnterdrueckeGeaendert || !modified)
        CVRQDoc::SetModifiedFlag(modified);
}

void COrvalinDoc::SetCalculated() {
    m_bBerechnet = 1;
    g_BerechnungAktuell = 1;
    UpdateAllViews(HINT_CALCULATED);
}

void COrvalinDoc::SetTuev(int tuev) {
    m_nTuev = tuev != 0 ? 1 : 0;
    PublishWhenCurrent();
}

void COrvalinDoc::SetGrenzen(int grenzen) {
    m_nGrenzen = grenzen >= GRENZEN_STANDARD && grenzen <= GRENZEN_KEINE ? grenzen : GRENZEN_STANDARD;
    PublishWhenCurrent();
}

void COrvalinDoc::SetBemerkung(const CString &text) {
    if (text != m_Bemerkung.GetValue()) {
        // editing the remark never invalidates the results
        const int berechnet = m_bBerechnet;
        const int mirror = g_BerechnungAktuell;
        SetModifiedFlag(true);
        m_bBerechnet = berechnet;
        g_BerechnungAktuell = mirror;
    }
    m_Bemerkung.SetValue(text);
}

// ---------------------------------------------------------------- take-overs of the model

// ---------------------------------------------------------------- info texts and commands

CString COrvalinDoc::GetInfoText(int n) {
    return GetInfoText(n, theDatenbank);
}

CString COrvalinDoc::GetInfoText(int n, CDatenbank &db) {
    CInfoDBTable *table = db.INFODB.get();
    if (!table || !table->IsOpen())
        return CString();
    table->Data().select(table->tagPRIMARY);
    if (table->Data().seek(CString::Formatted("%3d", n).c_str()) != r4success)
        return CString();
    CString text = ReadFieldTrimmed(table->INFO);
    text += "\r\n";
    text += CString('=', 50);
    text += "\r\n";
    if (text.Find("%s") >= 0) {
        // only the one placeholder is filled, literally: the memo is database text
        const CString title = LoadStringId(128);
        const int at = text.Find("%s");
        text = text.Left(at) + title + text.Mid(at + 2);
    }
    return text;
}

bool COrvalinDoc::IsCommandEnabled(int commandId) const {
    switch (commandId) {
    case ID_VERBINDUNGSSTUECK:
        return m_AufBauE.m_AbsVerb.GetValue() >= 0;
    case ID_LAGE_HOSENSTUECK: {
        const int hosen = m_AufBauE.m_Hosenstueck.GetValue();
        return hosen != 0 && !(hosen == 2 && m_AufBauE.m_HosenEinsatz.GetValue() != 0);
    }
    case ID_RAUCHSAUGER:
        if (m_Sauger.m_Merker1 == 0)
            return true;
        return (theApp.GetProfileInt("Sauger", "Aktiv", 0) & m_bBerechnet) != 0;
    case ID_DRUCKVERHAELTNISSE:
        return m_bBerechnet && m_bMehrfach;
    case ID_EMAIL_SENDEN:
        return m_bBerechnet != 0;
    case ID_RUECKGAENGIG:
        return m_UndoBuffer.CanUndo();
    case ID_WIEDERHERSTELLEN:
        return m_UndoBuffer.CanRedo();
    default:
        return true;
    }
}
