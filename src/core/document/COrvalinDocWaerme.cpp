// The heat generators and the rooms of the document: their array, group copies, room links,
// operating states, and the queries about them.

#include <algorithm>

#include "document/COrvalinDoc.h"
#include "resources/StringTable.h"
#include "values/BrstTabelle.h"
#include "values/CDatenbank.h"
#include "values/CWaermeDBTable.h"
#include "values/NumericFunctions.h"
#include "values/SafeFormat.h"

namespace {

CString WaermeFmt(unsigned id, std::initializer_list<FormatArg> args) {
    return FormatMessageText(LoadStringId(id), args);
}

// The heat generator works with its setting-value set.
bool Einstell(const CWaerme &w) {
    return w.m_Einstellwert.GetValue() != 0;
}

} // namespace

void COrvalinDoc::RederiveBeforeCalculation() {
    auto scope = Scoped();
    bool changed = m_AufBauE.GetGrunddaten().RenewProgramValues();
    // the zones by the rooms as they are, however a room came to be so
    if (ZonesFollowTheRooms(true))
        changed = true;
    if (g_BrstLetzterIndex < 0) {
        if (changed)
            SetModifiedFlagOnly(true);
        return;
    }
    for (const auto &w : m_arWaerme)
        if (w->RederiveStructureValues())
            changed = true;
    if (changed)
        SetModifiedFlagOnly(true);
}

void COrvalinDoc::ResizeWrzArray(CTypedObArray<CWaerme> &array, int count, bool keep, int from) {
    if (count < 0)
        count = 0;
    const int size = array.GetSize();
    if (size > count) {
        if (!keep)
            array.DeleteRange(from == -1 ? count : from, size - count);
        return;
    }
    for (int i = size; i < count; ++i)
        array.Add(std::make_unique<CWaerme>());
}

void COrvalinDoc::SetCurrentWrz(CWaerme *wrz) {
    const int i = m_arWaerme.IndexOf(wrz);
    m_nAktWrz = i < 0 ? 0 : i;
}

void COrvalinDoc::CopyWrzToGroup(CWaerme *source) {
    if (!source || source->GetGruppe() == 0)
        return;
    auto scope = Scoped();
    for (int i = 0; i < m_arWaerme.GetSize(); ++i) {
        CWaerme *target = m_arWaerme.GetAtOrNull(i);
        if (target == source || target->GetGruppe() != source->GetGruppe())
            continue;
        const int id1 = target->GetId1(), id2 = target->GetId2();
        target->CopyFrom(*source);
        target->SetId(id1, id2);
    }
}

void COrvalinDoc::LinkWrzToAufRaum() {
    const int n = std::min(m_arWaerme.GetSize(), m_arAufRaumMF.GetSize());
    for (int i = 0; i < n; ++i)
        m_arWaerme.GetAtOrNull(i)->m_Gruppe.SetValue(m_arAufRaumMF.GetAtOrNull(i)->m_nRaumNr);
    for (int i = 0; i < m_arWaerme.GetSize(); ++i) {
        CWaerme *w = m_arWaerme.GetAtOrNull(i);
        if (m_bEinRaum) {
            if (!m_arAufRaumMF.IsEmpty())
                w->SetAufRaumMF(m_arAufRaumMF.GetAtOrNull(0));
            continue;
        }
        for (int r = 0; r < m_arAufRaumMF.GetSize(); ++r) {
            if (m_arAufRaumMF.GetAtOrNull(r)->m_nRaumNr == w->m_Gruppe.GetValue()) {
                w->SetAufRaumMF(m_arAufRaumMF.GetAtOrNull(r));
                break;
            }
        }
    }
}

void COrvalinDoc::SetWrzModeFlag(bool set) {
    for (int i = 0; i < m_arWaerme.GetSize(); ++i) {
        CWaerme *w = m_arWaerme.GetAtOrNull(i);
        w->m_PwuFlag = set ? 1 : 0;
        if (set) {
            w->m_Pw.SetState(0);
            w->m_Pwo.SetState(0);
        }
        if (w->GetOwnerStatus() != VRQ_UNGEPRUEFT)
            w->SetOwnerStatus(VRQ_FEHLER);
    }
}

bool COrvalinDoc::SetWrzOperatingStates(const CBelegTabelle &matrix) {
    bool noneInOperation = true;
    for (int i = 0; i < m_arWaerme.GetSize(); ++i) {
        CWaerme *w = m_arWaerme.GetAtOrNull(i);
        const int row = w->GetId1() - 1, col = w->GetId2() - 1;
        if (!matrix.Inside(row, col))
            continue; // a position outside the matrix has no state: leave it
        switch (matrix.Get(row, col)) {
        case 0:
            w->m_InBetrieb = 1;
            w->m_Gesperrt = 0;
            noneInOperation = false;
            break;
        case 1:
            w->m_InBetrieb = 0;
            w->m_Gesperrt = 0;
            break;
        case 2:
            w->m_InBetrieb = 0;
            w->m_Gesperrt = 1;
            break;
        default:
            break;
        }
    }
    return noneInOperation;
}

void COrvalinDoc::SetWrzCaseFlag(unsigned char mark, int caseIndex) {
    for (int i = 0; i < m_arWaerme.GetSize(); ++i)
        m_arWaerme.GetAtOrNull(i)->SetCaseMark(mark, caseIndex);
}

bool COrvalinDoc::GetDvgwPressureData(int caseIndex, int *flag, double *pressure, double *limit, int *id1,
                                      int *id2) {
    CWaerme *best = nullptr;
    for (int i = 0; i < m_arWaerme.GetSize(); ++i) {
        CWaerme *w = m_arWaerme.GetAtOrNull(i);
        if (!best || w->m_Pwo.GetValue() < best->m_Pwo.GetValue())
            best = w;
    }
    double value = 0.0;
    if (!best || !best->GetCaseValue(0, caseIndex, 8, &value))
        return false;
    if (id1)
        *id1 = best->GetId1();
    if (id2)
        *id2 = best->GetId2();
    if (pressure)
        *pressure = -value;
    if (flag)
        *flag = 1;
    if (limit)
        *limit = StringToDouble(theApp.GetProfileString("Global", "DVGWPmax", "50.0"));
    return true;
}

void COrvalinDoc::PostPressureRatioDisplay() {
    if (!m_bBerechnet || !m_bMehrfach)
        return;
    for (int i = 0; i < m_arWaerme.GetSize(); ++i)
        if (m_arWaerme.GetAtOrNull(i)->IsUnterdruck())
            return;
    const CErgebnis_MF *r = m_SKopf.m_pErgebnisMF.get();
    if (r && r->CheckMatrixConditions(8))
        return;
    PostToView(ID_DRUCKVERHAELTNISSE);
}

void COrvalinDoc::TakeOverLuftVerbund(const CLuftVerbund &edited, int closeCode) {
    auto scope = Scoped();
    if (closeCode == 1) {
        m_LuftVerbund.CopyFrom(edited);
        m_LuftVerbund.SetOwnerStatus(VRQ_OK);
        CVRQDoc::SetModifiedFlag(true);
        const double x = m_LuftVerbund.GetRoot() ? m_LuftVerbund.GetLuftvolumenstrom() : 0.0;
        CWaerme *w = m_arWaerme.GetAtOrNull(0);
        if (x != 0.0 && w && w->m_M.GetValue() != 0.0 && m_LuftVerbund.GetVerbLuft(m_AufRaum.m_VerbLuft)) {
            const CGrunddaten &gd = m_AufBauE.GetGrunddaten();
            const double rho = gd.GetAirPressure() / ((gd.m_dTl.GetValue() + 273.15) * 288.0);
            w->m_LuftAbgas.SetValue(RoundTo(rho * x / w->m_M.GetValue() / 3600.0, 1000.0));
            w->m_LuftAbgas.SetState(0);
            m_AufRaum.m_ZuluftArt.SetValue(3);
            m_bBerechnet = 0;
            PostToView(ID_BERECHNUNG);
        }
    }
    UpdateAllViews(HINT_MODIFIED);
}

void COrvalinDoc::ApplyAnlageToFirstWaerme(const CProjektAnlage &anlage) {
    CWaerme *w = m_arWaerme.GetAtOrNull(0);
    if (!w)
        return;
    auto scope = Scoped();
    w->m_Brst.SetValue(anlage.nBrstIndex);
    w->m_Hersteller.SetValue(anlage.strHersteller);
    w->m_Typ.SetValue(anlage.strTyp);
    w->m_Baujahr.SetValue(CWaerme::CompleteYear(anlage.strBaujahr));
    w->m_Qn.SetValue(anlage.dLeistung);
    if (CWaermeDBTable *table = theDatenbank.WAERMEDB.get(); table && table->IsOpen())
        w->FindInWaermeDB(*table);
}

// ---------------------------------------------------------------- queries

CWaerme *COrvalinDoc::FindWaerme(const CDocInfoArg &pair) const {
    const int i = FindModulIndex(m_arWaerme, pair.n2, pair.n);
    return i < 0 ? nullptr : m_arWaerme.GetAtOrNull(i);
}

std::vector<COrvalinDoc::CQueryEntry> COrvalinDoc::ApplianceQueries() {
    return {
        {DI_BRENNSTOFF_ART,
         [](const CQuery &q) -> CDocInfoResult {
             for (const auto &w : q.doc.m_arWaerme) {
                 const int nr = w->Brennstoff().nBrstNr;
                 if (nr == 1 || nr == 3 || nr == 5)
                     return 1;
             }
             return 0;
         }},
        // the array itself is no object of the framework: the count, and m_arWaerme for the owner
        {DI_WAERME_COUNT, [](const CQuery &q) -> CDocInfoResult { return q.doc.m_arWaerme.GetSize(); }},
        {DI_ANZAHL_WRZ, [](const CQuery &q) -> CDocInfoResult { return q.doc.m_arWaerme.GetSize(); }},
        {DI_BRST_GRUPPE,
         [](const CQuery &q) -> CDocInfoResult {
             const CWaerme *w = q.doc.FindWaerme(q.b);
             if (!w)
                 return 3;
             const int g = w->Brennstoff().nGruppe;
             return g == 1 || g == 2 ? 2 : g == 3 ? 1 : 0;
         }},
        {DI_ZUL_EXPONENT,
         [](const CQuery &q) -> CDocInfoResult {
             if (!q.doc.m_bMehrfach)
                 return q.Number(1.5);
             const CAufRaumMFArray &rooms = q.doc.m_arAufRaumMF;
             return rooms.IsEmpty() ? CDocInfoResult()
                                    : q.Number(rooms.GetAtOrNull(0)->m_Exponent.GetValue());
         }},
        {DI_ALL_BRST_GRUPPE4,
         [](const CQuery &q) -> CDocInfoResult {
             for (const auto &w : q.doc.m_arWaerme)
                 if (w->Brennstoff().nGruppe != 4)
                     return 0;
             return 1;
         }},
        {DI_FUEL_KIND_12,
         [](const CQuery &q) -> CDocInfoResult {
             for (const auto &w : q.doc.m_arWaerme) {
                 const int g = w->Brennstoff().nGruppe;
                 if (w->GetOwnerStatus() != VRQ_UNGEPRUEFT && (g == 1 || g == 2))
                     return 1;
             }
             return 0;
         }},
        {DI_PWU_FLAG,
         [](const CQuery &q) -> CDocInfoResult {
             const CWaerme *first = q.doc.m_arWaerme.GetAtOrNull(0);
             return first ? first->m_PwuFlag : 0;
         }},
        {DI_VERB_KLAPPE,
         [](const CQuery &q) -> CDocInfoResult {
             const CWaerme *w = q.doc.FindWaerme(q.b);
             if (!w)
                 return 0;
             for (const auto &v : q.doc.m_arVerb)
                 if (v->GetBranchOfKind(MK_WAERME, -1, -1) == w)
                     return v->m_Zeta.m_KlappeVorhanden.GetValue();
             return 0;
         }},
        {DI_ABGAS_MSTROM,
         [](const CQuery &q) -> CDocInfoResult {
             const CWaerme *first = q.doc.m_arWaerme.GetAtOrNull(0);
             return first ? q.Number(first->m_M.GetValue()) : CDocInfoResult();
         }},
        {DI_AUFRAUM,
         [](const CQuery &q) {
             return q.doc.m_bMehrfach ? CDocInfoResult()
                                      : CDocInfoResult(static_cast<CObject *>(&q.doc.m_AufRaum));
         }},
        {DI_WRZ_UEBERDRUCK,
         [](const CQuery &q) -> CDocInfoResult {
             for (const auto &w : q.doc.m_arWaerme)
                 if (!w->IsUnterdruck())
                     return 1;
             return 0;
         }},
        {DI_CASE_VALUE_SUM,
         [](const CQuery &q) {
             double sum = 0.0;
             for (const auto &w : q.doc.m_arWaerme) {
                 double v = 0.0;
                 if (w->GetCaseValue(q.b.n != 0 ? 1 : 0, q.b.n2, 4, &v))
                     sum += v;
             }
             return q.Number(sum);
         }},
        {DI_ROOM_VENTILATED,
         [](const CQuery &q) -> CDocInfoResult {
             const COrvalinDoc &d = q.doc;
             if (d.m_AufBauE.IsRoomSealed())
                 return 0;
             if (!d.m_arAufRaumMF.IsEmpty() && !d.m_bEinRaum) {
                 for (const auto &r : d.m_arAufRaumMF)
                     if (r->m_nRaumNr == q.b.n)
                         return r->m_RaumArt.GetValue() == 0 ? 1 : 0;
                 return 0;
             }
             return d.m_AufRaum.m_ZuluftArt.GetValue() != 1 ? 1 : 0;
         }},
        {DI_EINSTELLWERT,
         [](const CQuery &q) -> CDocInfoResult {
             const CWaerme *first = q.doc.m_arWaerme.GetAtOrNull(0);
             return first && first->m_Einstellwert.GetValue() != 0 ? 1 : 0;
         }},
        {DI_EXTRA_VALUE,
         [](const CQuery &q) {
             for (const auto &w : q.doc.m_arWaerme)
                 if (w->GetId1() == q.b.n)
                     return q.Number(w->GetExtraValue());
             return q.Number(0.0);
         }},
        {DI_MAX_UNTERDRUCK,
         [](const CQuery &q) -> CDocInfoResult {
             const CWaerme *first = q.doc.m_arWaerme.GetAtOrNull(0);
             return first && first->m_PuMaxFlag.GetValue() != 0 ? 1 : 0;
         }},
    };
}

// The texts about one heat generator, by its position pair.
std::vector<COrvalinDoc::CQueryEntry> COrvalinDoc::ApplianceTextQueries() {
    // A text about the heat generator of the position pair b; empty when there is none.
    using TextOf = CString (*)(const CWaerme &w);
    static constexpr auto kAboutWaerme = [](const CQuery &q, TextOf f) {
        const CWaerme *w = q.doc.FindWaerme(q.b);
        return q.Text(w ? f(*w) : CString());
    };
    return {
        // the setting-value set when the appliance works with it; else the entered full-load
        // values (which that set only mirrors once a case has run: before the first
        // calculation it holds the defaults)
        {DI_TEXT_QN,
         [](const CQuery &q) {
             return kAboutWaerme(q, [](const CWaerme &w) {
                 return WaermeFmt(10064, {Einstell(w) ? w.m_Qn_EW.GetValue() : w.m_Qn.GetValue()});
             });
         }},
        {DI_TEXT_TW,
         [](const CQuery &q) {
             return kAboutWaerme(q, [](const CWaerme &w) {
                 return WaermeFmt(10065, {Einstell(w) && w.m_Tw_EW.GetValue() != 0.0 ? w.m_Tw_EW.GetValue()
                                                                                     : w.m_Tw.GetValue()});
             });
         }},
        {DI_TEXT_PW,
         [](const CQuery &q) {
             return kAboutWaerme(q, [](const CWaerme &w) {
                 return WaermeFmt(10066, {Einstell(w) ? w.m_Pw_EW.GetValue() : w.m_Pw.GetValue()});
             });
         }},
        {DI_TEXT_DHW,
         [](const CQuery &q) {
             return kAboutWaerme(q, [](const CWaerme &w) { return WaermeFmt(10184, {w.m_Dhw.GetValue()}); });
         }},
        {DI_BRST_NAME,
         [](const CQuery &q) {
             return kAboutWaerme(q, [](const CWaerme &w) {
                 CString name = LoadStringId(static_cast<unsigned>(w.Brennstoff().nResId));
                 const int blank = name.Find(' ');
                 return blank < 0 ? name : name.Left(blank);
             });
         }},
        {DI_HERSTELLER,
         [](const CQuery &q) {
             return kAboutWaerme(q, [](const CWaerme &w) { return w.m_Hersteller.GetValue(); });
         }},
        {DI_TYP,
         [](const CQuery &q) {
             return kAboutWaerme(q, [](const CWaerme &w) { return w.m_Typ.GetValue(); });
         }},
        {DI_FEUERSTAETTE_TEXT,
         [](const CQuery &q) {
             return kAboutWaerme(q, [](const CWaerme &w) { return w.GetFeuerstaettenArtText(); });
         }},
    };
}
