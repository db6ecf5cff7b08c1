// The numbered document queries: what components, pages and print jobs ask of the project
// they belong to. The shared result text and number are the document's own; a result that
// points at them is valid until the next query to the same document.

#include <algorithm>
#include <array>
#include <cmath>

#include "document/COrvalinDoc.h"
#include "platform/ini/CIniFile.h"
#include "resources/StringTable.h"
#include "values/CMEinheitListe.h"
#include "values/NumericFunctions.h"
#include "values/SafeFormat.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Looks the text up by its string id and fills in the arguments in the order given, so that order
// has to match the placeholders of the stored text.
CString Fmt(unsigned id, std::initializer_list<FormatArg> args) {
    return FormatMessageText(LoadStringId(id), args);
}

// The calculation-mode entries of every occupancy and appliance of the make-up.
template <class F> void ForEachModeEntry(CAufBauE &a, F f) {
    // f gets each cell by reference, so a callback can change the tables in place; DI_RESET_MODES
    // and AdaptToGeneralSettings both rely on this.
    for (CBelegTabelle *t : {&a.m_TabVollAlle, &a.m_TabTeilAlle, &a.m_TabVollEinzel, &a.m_TabTeilEinzel,
                             &a.m_TabTemperatur, &a.m_TabMaxUnterdruck})
        for (int i = 0; i < t->Rows(); ++i)
            for (int j = 0; j < t->Cols(); ++j)
                f(t->At(i, j));
}

// The cross-section text of a shape with its dimensions.
CString FormatQuerschnitt(int shape, const CWDouble &d, const CWDouble &w1, const CWDouble &w2) {
    // Shape 0 prints d and shape 1 prints w1, each with its own unit. Shapes 2 and 3 print both
    // widths but take the unit text from d, so d has to carry the right unit even where its number
    // is not shown. An unknown shape gives an empty text.
    switch (shape) {
    case 0:
        return Fmt(10261, {d.GetText(), d.GetUnitText()});
    case 1:
        return Fmt(10262, {w1.GetText(), w1.GetUnitText()});
    case 2:
        return Fmt(10263, {w1.GetText(), w2.GetText(), d.GetUnitText()});
    case 3:
        return Fmt(10264, {w1.GetText(), w2.GetText(), d.GetUnitText()});
    default:
        return CString();
    }
}

} // namespace

// ---------------------------------------------------------------- the query and its table

CDocInfoResult COrvalinDoc::CQuery::Text(const CString &t) const {
    // The assignment copies t before the pointer is handed out. Callers pass temporaries such as
    // q.Text(a + b), and a pointer to t itself would dangle as soon as the handler returned.
    doc.m_strQueryText = t;
    return static_cast<const CString *>(&doc.m_strQueryText);
}

// The result is a pointer to a double, not an integer. QueryDocInfo sets the same field back to
// 0.0 at the start of each query, so a caller that needs the number later has to copy it first.
CDocInfoResult COrvalinDoc::CQuery::Number(double x) const {
    doc.m_dQueryNumber = x;
    return &doc.m_dQueryNumber;
}

// Built once, on the first call, and shared by all documents. The index is not checked here;
// QueryDocInfo does that before it looks a handler up.
const std::array<COrvalinDoc::QueryHandler, DI_CODE_COUNT> &COrvalinDoc::QueryTable() {
    static const std::array<QueryHandler, DI_CODE_COUNT> table = [] {
        // The braces clear the array, so a code without an entry holds an empty handler, which
        // QueryDocInfo tests for. If two parts listed the same code, the later part would win.
        std::array<QueryHandler, DI_CODE_COUNT> t{};
        for (auto part : {&ProjectQueries, &ComponentQueries, &CalculationQueries, &ApplianceQueries,
                          &ApplianceTextQueries})
            for (const CQueryEntry &e : part())
                t[static_cast<size_t>(e.code)] = e.handler;
        return t;
    }();
    return table;
}

// Single entry point for the numbered queries: it looks up the handler and passes it the document
// and both arguments as one CQuery. An unknown code and a code without a handler both give an
// empty result. The scope object lives until the handler has returned.
CDocInfoResult COrvalinDoc::QueryDocInfo(int code, CDocInfoArg b, double *c) {
    auto scope = Scoped();
    m_dQueryNumber = 0.0;
    // The range is tested while code is still signed; after the cast to size_t a negative code
    // would be a huge index.
    if (code < 0 || code >= DI_CODE_COUNT)
        return {};
    const QueryHandler handler = QueryTable()[static_cast<size_t>(code)];
    return handler ? handler(CQuery{*this, b, c}) : CDocInfoResult();
}

// ---------------------------------------------------------------- the make-up and the project

std::vector<COrvalinDoc::CQueryEntry> COrvalinDoc::ProjectQueries() {
    // The handlers capture nothing and reach the document only through q, so one table serves
    // every document. The spelled-out return type lets a plain int or pointer turn into a
    // CDocInfoResult.
    return {
        {DI_LAGE,
         [](const CQuery &q) -> CDocInfoResult { return q.doc.m_AufBauE.m_Lage.GetValue() != 0 ? 1 : 0; }},
        {DI_IS_MULTI, [](const CQuery &q) -> CDocInfoResult { return q.doc.m_bMehrfach ? 1 : 0; }},
        {DI_DOKART, [](const CQuery &q) -> CDocInfoResult { return q.doc.m_nDokArt; }},
        {DI_RAUMLUFT_UNABH,
         [](const CQuery &q) -> CDocInfoResult { return q.doc.m_AufBauE.IsRoomSealed() ? 1 : 0; }},
        {DI_CONFIG_1130,
         [](const CQuery &q) -> CDocInfoResult {
             // Two exact values count and every other one gives 0. The cast makes this a
             // comparison of unsigned values, like the literals.
             const unsigned cfg = static_cast<unsigned>(q.doc.m_AufBauE.m_Config.GetValue());
             return cfg == 0x20001130u || cfg == 0x20001230u ? 1 : 0;
         }},
        {DI_CLEAR_CALCULATED,
         [](const CQuery &q) -> CDocInfoResult {
             // Both the document's flag and the global one are cleared before the views are told,
             // so a view that asks during its update already sees the cleared state.
             q.doc.m_bBerechnet = 0;
             g_BerechnungAktuell = 0;
             q.doc.UpdateAllViews(HINT_MODIFIED);
             return 0;
         }},
        {DI_SET_MODIFIED,
         [](const CQuery &q) -> CDocInfoResult {
             q.doc.SetModifiedFlag(true);
             // A nonzero b.n also applies the general settings, which can rebuild the structure
             // and update the views; with 0 only the modified flag is set.
             if (q.b.n != 0)
                 q.doc.AdaptToGeneralSettings();
             return 0;
         }},
        {DI_SCHORN_ABSCHNITTE,
         [](const CQuery &q) -> CDocInfoResult {
             const CAufBauE &a = q.doc.m_AufBauE;
             // The Aufsatz counts as one section whatever its value: 3 sections with m_Aufsatz 2
             // give 4, not 5.
             return a.m_AbsSchorn.GetValue() + (a.m_Aufsatz.GetValue() != 0 ? 1 : 0);
         }},
        {DI_AUFSATZ, [](const CQuery &q) -> CDocInfoResult { return q.doc.m_AufBauE.m_Aufsatz.GetValue(); }},
        {DI_CHIMNEY_TEXT, [](const CQuery &q) { return q.Text(q.doc.ChimneyText()); }},
        {DI_CONDITIONS_TEXT, [](const CQuery &q) { return q.Text(q.doc.PressureTemperatureText()); }},
        {DI_DOCUMENT,
         [](const CQuery &q) -> CDocInfoResult {
             // The pointer is converted by way of CVRQDoc, which fixes the base through which the
             // CObject is reached.
             return static_cast<CObject *>(static_cast<CVRQDoc *>(&q.doc));
         }},
        {DI_HOSENSTUECK,
         [](const CQuery &q) -> CDocInfoResult { return q.doc.m_AufBauE.m_Hosenstueck.GetValue(); }},
        {DI_BELEG_ART,
         [](const CQuery &q) -> CDocInfoResult {
             const CAufBauE &a = q.doc.m_AufBauE;
             const int g = q.b.n;
             // b.n is a zero-based index. Only m_BelegAnzahl is checked, so m_BelegArt must have
             // at least as many entries.
             if (g < 0 || g >= static_cast<int>(a.m_BelegAnzahl.size()))
                 return 0;
             // The kind is reported only from a count of 2 upwards: count 1 with kind 3 gives 0,
             // count 2 with kind 3 gives 3. A 0 can therefore also mean a bad index or a count
             // that is too small.
             return a.m_BelegAnzahl[static_cast<size_t>(g)].GetValue() >= 2
                        ? a.m_BelegArt[static_cast<size_t>(g)].GetValue()
                        : 0;
         }},
        {DI_FEUERSTAETTE_ART1,
         [](const CQuery &q) -> CDocInfoResult {
             return q.doc.m_AufBauE.m_ArtFeuerstaette.GetValue() == 1 ? 1 : 0;
         }},
        {DI_AUFBAU,
         [](const CQuery &q) -> CDocInfoResult { return static_cast<CObject *>(&q.doc.m_AufBauE); }},
        {DI_WRITE_ALLGEMEIN_INI,
         [](const CQuery &q) -> CDocInfoResult {
             const CString folder = GetAllgemeinIniFolder();
             // The path is put together in the shared query text, so this query replaces an
             // earlier text result although it returns only 0.
             q.doc.m_strQueryText = folder + BackslashIfMissing(folder) + "vrq_allgemein.ini";
             q.doc.WriteAllgemeinIni(q.doc.m_strQueryText);
             return 0;
         }},
        {DI_NAV_ROOT,
         [](const CQuery &q) -> CDocInfoResult { return static_cast<CObject *>(q.doc.m_NavTree.Root()); }},
        {DI_SET_PLACE_ID,
         [](const CQuery &q) -> CDocInfoResult {
             q.doc.m_nWert82 = q.b.n;
             return 0;
         }},
        {DI_SWITCH_TO_SINGLE,
         [](const CQuery &q) -> CDocInfoResult {
             // The old flag is read before it is overwritten, so the caller learns which mode the
             // document was in.
             const int old = q.doc.m_bMehrfach;
             q.doc.m_AufBauE.m_AnzBelegungen.SetValue(1);
             q.doc.m_bMehrfach = 0;
             return old;
         }},
        {DI_SWITCH_TO_MULTI,
         [](const CQuery &q) -> CDocInfoResult {
             const int old = q.doc.m_bMehrfach;
             // The count changes only for b.n above 1, while the flag is set in any case: b.n = 3
             // stores 3 occupancies, b.n = 0 keeps the stored count.
             if (q.b.n > 1)
                 q.doc.m_AufBauE.m_AnzBelegungen.SetValue(q.b.n);
             q.doc.m_bMehrfach = 1;
             return old;
         }},
        {DI_SET_TUO,
         [](const CQuery &q) -> CDocInfoResult {
             // Without a pointer nothing is changed. Otherwise each entry of m_Tuo gets the same
             // temperature, and its state is set to 0 along with it.
             if (q.b.pd) {
                 CGrunddaten &gd = q.doc.m_AufBauE.GetGrunddaten();
                 for (CWDouble &t : gd.m_Tuo) {
                     t.SetValue(*q.b.pd);
                     t.SetState(0);
                 }
             }
             return 0;
         }},
        {DI_SET_WERT87,
         [](const CQuery &q) -> CDocInfoResult {
             q.doc.m_nWert87 = q.b.n;
             return 0;
         }},
        {DI_ALWAYS_FALSE, [](const CQuery &) -> CDocInfoResult { return AlwaysFalse() ? 1 : 0; }},
        {DI_STANDARD_CALC,
         [](const CQuery &q) -> CDocInfoResult { return q.doc.m_AufBauE.IsOccupancyEmpty() ? 1 : 0; }},
        {DI_RESET_MODES,
         [](const CQuery &q) -> CDocInfoResult {
             CAufBauE &a = q.doc.m_AufBauE;
             // Everything goes to 0 here, unlike AdaptToGeneralSettings, which only lowers entries
             // above 1. The views are updated once, after the last change, and the structure is
             // not rebuilt.
             ForEachModeEntry(a, [](CWShort &v) { v.SetValue(0); });
             a.m_OhneIteration.SetValue(0);
             q.doc.UpdateAllViews(HINT_REPLACED);
             return 0;
         }},
    };
}

// ---------------------------------------------------------------- the components

std::vector<COrvalinDoc::CQueryEntry> COrvalinDoc::ComponentQueries() {
    // Components are handed out as pointers to the document's own objects. The document keeps
    // ownership, so a caller must not delete them or hold them across a change of the structure.
    return {
        {DI_SKOPF, [](const CQuery &q) -> CDocInfoResult { return static_cast<CObject *>(&q.doc.m_SKopf); }},
        {DI_DAEMMART, [](const CQuery &q) -> CDocInfoResult { return q.doc.m_SKopf.m_DaemmArt.GetValue(); }},
        {DI_PL_VOLLLAST, [](const CQuery &q) { return q.doc.NewestPl(1); }},
        {DI_PL_TEILLAST, [](const CQuery &q) { return q.doc.NewestPl(2); }},
        {DI_SUM_LENGTH, [](const CQuery &q) { return q.doc.SumSchornLength(false); }},
        {DI_SUM_HEIGHT, [](const CQuery &q) { return q.doc.SumSchornLength(true); }},
        {DI_VERB_TEXT,
         [](const CQuery &q) {
             // FindModulIndex takes n2 before n, here and in FindSchorn; swapping them would look
             // for a different component. A negative index means not found and is answered with an
             // empty text, not with a null result.
             const int i = FindModulIndex(q.doc.m_arVerb, q.b.n2, q.b.n);
             if (i < 0)
                 return q.Text(CString());
             CVerb *v = q.doc.m_arVerb.GetAtOrNull(i);
             CString name;
             v->GetBezeichnung(name);
             // Three lines: the name, then L and H, then Dh, each value followed directly by its
             // own unit text.
             return q.Text(name + "\r\nL=" + v->m_L.GetText() + v->m_L.GetUnitText() +
                           " H=" + v->m_H.GetText() + v->m_H.GetUnitText() + "\r\nDh=" + v->m_Dh.GetText() +
                           v->m_Dh.GetUnitText());
         }},
        {DI_SCHORN_TEXT,
         [](const CQuery &q) {
             const CSchorn *s = q.doc.FindSchorn(q.b);
             return q.Text(s ? "L=" + s->m_L.GetText() + s->m_L.GetUnitText() + " H=" + s->m_H.GetText() +
                                   s->m_H.GetUnitText()
                             : CString());
         }},
        {DI_SCHORN_DH_TEXT,
         [](const CQuery &q) {
             const CSchorn *s = q.doc.FindSchorn(q.b);
             return q.Text(s ? "Dh=" + s->m_Dh.GetText() + s->m_Dh.GetUnitText() : CString());
         }},
        {DI_MF_CONDITIONS_MET,
         [](const CQuery &q) -> CDocInfoResult {
             const CErgebnis_MF *r = q.doc.m_SKopf.m_pErgebnisMF.get();
             // Without a multiple-occupancy result the conditions count as not met.
             if (!r)
                 return 0;
             // All nine have to hold, and the first one that fails ends the check. Condition 9 is
             // the one PressureTemperatureText reports as temperature; condition 8, which that
             // text counts under pressure, is not asked here.
             for (int cond : {18, 17, 16, 9, 4, 3, 2, 1, 0})
                 if (!r->CheckCondition(cond))
                     return 0;
             return 1;
         }},
        {DI_SCHORN_WINKEL,
         [](const CQuery &q) -> CDocInfoResult {
             const CTypedObArray<CSchorn> &schorn = q.doc.m_arSchorn;
             // An empty chimney gives the integer 0, while the normal case gives a pointer to the
             // number, so a caller has to tell the two kinds of result apart.
             if (schorn.IsEmpty())
                 return 0;
             return q.Number(schorn.GetAtOrNull(0)->m_Zeta.Eintrag(0).m_Winkel.GetValue());
         }},
        {DI_VERB_BAUART,
         [](const CQuery &q) -> CDocInfoResult {
             return q.doc.m_arVerb.IsEmpty() ? 0 : q.doc.m_arVerb.GetAtOrNull(0)->GetBauart();
         }},
        {DI_TAKE_INLET_TREE,
         [](const CQuery &q) -> CDocInfoResult {
             // The call is made for its effect on m_SKopf; the number it puts into x is not passed
             // on.
             double x = 0.0;
             q.doc.m_SKopf.TakeInletValueTree(&x);
             return 0;
         }},
        {DI_MAX_SCHORN_ID1,
         [](const CQuery &q) -> CDocInfoResult {
             // Starting at 0 makes an empty chimney answer 0.
             int top = 0;
             for (const auto &s : q.doc.m_arSchorn)
                 top = std::max(top, s->GetId1());
             return top;
         }},
        {DI_ROHR_BY_SLOT,
         [](const CQuery &q) -> CDocInfoResult {
             return static_cast<CObject *>(q.doc.GetRohrBySlot(q.b.n));
         }},
        {DI_SAUGER_AUS,
         [](const CQuery &q) -> CDocInfoResult { return q.doc.m_Sauger.m_Merker1 == 0 ? 1 : 0; }},
        {DI_ROHR_AT_POSITION, [](const CQuery &q) { return q.doc.RohrAtPosition(q.b.n, 0); }},
        {DI_ROHR_ABOVE_POSITION, [](const CQuery &q) { return q.doc.RohrAtPosition(q.b.n, 1); }},
        {DI_LOWEST_ROHR,
         [](const CQuery &q) -> CDocInfoResult {
             // b.n chooses the array: 1 for the connecting pieces, 2 for the chimney sections.
             // Index 0 is the lowest element, and an empty array gives a null pointer.
             if (q.b.n == 1)
                 return static_cast<CObject *>(q.doc.m_arVerb.GetAtOrNull(0));
             if (q.b.n == 2)
                 return static_cast<CObject *>(q.doc.m_arSchorn.GetAtOrNull(0));
             return 0;
         }},
        {DI_SECOND_ROHR,
         [](const CQuery &q) -> CDocInfoResult {
             const COrvalinDoc &d = q.doc;
             if (q.b.n == 1)
                 return static_cast<CObject *>(d.m_arVerb.GetSize() >= 2 ? d.m_arVerb.GetAtOrNull(1)
                                                                         : nullptr);
             if (q.b.n == 2) {
                 const int n = d.m_arSchorn.GetSize();
                 // The Aufsatz takes up one of the sections, as in SectionCountForOutlet. With two
                 // sections and an Aufsatz there is therefore no second one to return; without the
                 // Aufsatz, or from three sections on, index 1 is returned.
                 if ((n == 2 && d.m_AufBauE.m_Aufsatz.GetValue() == 0) || n > 2)
                     return static_cast<CObject *>(d.m_arSchorn.GetAtOrNull(1));
             }
             return 0;
         }},
        {DI_VERB_GESCHLOSSEN,
         [](const CQuery &q) -> CDocInfoResult {
             // A null component must not reach the search: it compares plain pointers, so null
             // would match the first piece whose branch or next link is empty.
             if (!q.b.p)
                 return 0;
             const CVerb *v = q.doc.FindVerbLinkedTo(q.b.p, true);
             // Closed means that a flap is present and its closed coefficient is at least 1000.0,
             // the very value DI_KLAPPE_ZU writes.
             return v && v->m_Zeta.m_KlappeVorhanden.GetValue() > 0 &&
                            v->m_Zeta.m_KlappeZu.GetValue() >= 1000.0
                        ? 1
                        : 0;
         }},
        {DI_MUENDUNG_DATA,
         [](const CQuery &q) -> CDocInfoResult {
             // The cast gives null for a null argument as well as for a component that is not a
             // chimney section. Of the sections, only one whose first id equals the section count
             // gets the block; the others get 0.
             auto *s = dynamic_cast<CSchorn *>(q.b.p);
             if (!s || s->GetId1() != q.doc.SectionCountForOutlet(false))
                 return 0;
             // the outlet's resistance coefficient stands where the calculation reads it
             q.doc.m_MuendungBlock[10] = q.doc.m_SKopf.m_Muendung.m_ZetaAustritt.GetValue();
             // This points into the document's own block, not at the shared number, so a later
             // query does not reset it, though the next query for the outlet section rewrites
             // element 10.
             return &q.doc.m_MuendungBlock[0];
         }},
        {DI_KOPF_ZETA_LUFT,
         [](const CQuery &q) -> CDocInfoResult {
             auto *s = dynamic_cast<CSchorn *>(q.b.p);
             // Here the Aufsatz is left out of the count too, so with one present the match falls
             // one section lower than in DI_MUENDUNG_DATA.
             if (!s || s->GetId1() != q.doc.SectionCountForOutlet(true))
                 return 0;
             const CMuendung &m = q.doc.m_SKopf.m_Muendung;
             // A grating adds a flat 1.0 to the inlet coefficient: 0.5 becomes 1.5.
             return q.Number(m.m_ZetaEintritt.GetValue() + (m.m_bVergittert ? 1.0 : 0.0));
         }},
        {DI_LEN_OUTDOORS,
         [](const CQuery &q) {
             double sum = 0.0;
             for (const auto &s : q.doc.m_arSchorn)
                 sum += s->m_LFrei.GetValue() + s->m_LKalt.GetValue();
             return q.Number(sum);
         }},
        {DI_VERB_AN_WRZ,
         [](const CQuery &q) -> CDocInfoResult {
             // Null is answered before the search, since an empty branch link would otherwise
             // count as a match.
             return static_cast<CObject *>(q.b.p ? q.doc.FindVerbBehindAppliance(q.b.p) : nullptr);
         }},
        {DI_KLAPPE_ZU,
         [](const CQuery &q) -> CDocInfoResult {
             // Finds the piece through its branch or its next link, as DI_VERB_GESCHLOSSEN does,
             // so that query answers 1 for the same component afterwards. The result 0 means that
             // no piece was found and nothing was changed.
             CVerb *v = q.b.p ? q.doc.FindVerbLinkedTo(q.b.p, true) : nullptr;
             if (!v)
                 return 0;
             CZeta &z = v->m_Zeta;
             // Only the flap's data are written. The modified flag and the views are left alone,
             // so a caller that needs them uses the queries for that.
             z.m_KlappeVorhanden.SetValue(4);
             z.m_KlappeAuf.SetValue(1.2);
             z.m_KlappeAuf.SetState(2);
             z.m_KlappeZu.SetValue(1000.0);
             z.m_KlappeZu.SetState(2);
             z.m_KlappeText1.SetValue(CString());
             return 1;
         }},
    };
}

// ---------------------------------------------------------------- the calculation's settings and state

std::vector<COrvalinDoc::CQueryEntry> COrvalinDoc::CalculationQueries() {
    // The setters of this part store what they are given without a range check, so callers must
    // pass valid values.
    return {
        {DI_PASS_FLAG, [](const CQuery &q) -> CDocInfoResult { return q.doc.m_bTempFallBerechnet; }},
        {DI_KONDENSAT, [](const CQuery &q) -> CDocInfoResult { return q.doc.m_nKondensation; }},
        {DI_SET_KONDENSAT,
         [](const CQuery &q) -> CDocInfoResult {
             q.doc.m_nKondensation = q.b.n;
             return 0;
         }},
        {DI_GASKONSTANTE, [](const CQuery &q) -> CDocInfoResult { return q.doc.m_nGaskonstante; }},
        {DI_SET_GASKONSTANTE,
         [](const CQuery &q) -> CDocInfoResult {
             q.doc.m_nGaskonstante = q.b.n;
             return 0;
         }},
        {DI_MIN_GESCHW, [](const CQuery &q) -> CDocInfoResult { return q.doc.m_nEN13384; }},
        {DI_WDW_LUFT,
         [](const CQuery &q) -> CDocInfoResult {
             // The answer is 0 only if m_nEN13384 is set and the profile entry is 0 or absent. The
             // profile is not read at all while m_nEN13384 is 0.
             return q.doc.m_nEN13384 && theApp.GetProfileInt("Material", "WDWLuft", 0) == 0 ? 0 : 1;
         }},
        {DI_GET_ITER_VALUE,
         [](const CQuery &q) { return q.Number(q.b.n == 1 ? q.doc.m_dIterWert1 : q.doc.m_dIterWert2); }},
        // a getter: in single occupancy the calculation works with 0.4, without changing the
        // document's setting
        {DI_MAX_DISTANCE,
         [](const CQuery &q) { return q.Number(q.doc.m_bMehrfach ? q.doc.m_dMaxDistance : 0.4); }},
        {DI_SET_ITER_VALUE,
         [](const CQuery &q) -> CDocInfoResult {
             // The new value comes through the pointer c; without one the stored value stays. The
             // conditional picks the field itself, which is why it can stand on the left of the
             // assignment.
             if (q.c)
                 (q.b.n == 1 ? q.doc.m_dIterWert1 : q.doc.m_dIterWert2) = *q.c;
             return 0;
         }},
        {DI_LUFT_TEMPERATUR,
         [](const CQuery &q) {
             // Only the low 16 bits select the kind, so 0x20001 is treated like 1.
             const int kind = q.b.n & 0xFFFF;
             if (kind == 1)
                 return q.Number(q.doc.m_dIterWert1 == -999.0 ? q.doc.m_dIterWert2 : q.doc.m_dIterWert1);
             return q.Number(q.doc.m_dIterWert2);
         }},
        {DI_SET_WDW_SCHICHTEN,
         [](const CQuery &q) -> CDocInfoResult {
             q.doc.m_nSchichten = q.b.n;
             return 0;
         }},
        {DI_WDW_SCHICHTEN, [](const CQuery &q) -> CDocInfoResult { return q.doc.m_nSchichten; }},
        {DI_SET_RS_VARIANTE,
         [](const CQuery &q) -> CDocInfoResult {
             // This is a static member of CRohr, not a field of the document, so the choice
             // reaches the pipes of other open documents as well.
             CRohr::s_RSVariante = q.b.n != 0;
             return 0;
         }},
        {DI_DIN_KORREKTUR, [](const CQuery &q) -> CDocInfoResult { return q.doc.m_bDinKorrektur ? 1 : 0; }},
        {DI_MAX_ITERATION, [](const CQuery &q) -> CDocInfoResult { return q.doc.m_nMaxIteration; }},
    };
}

// ---------------------------------------------------------------- helpers of the queries

CDocInfoResult COrvalinDoc::NewestPl(int loadBit) {
    // Searching from the end finds the latest entry first. m_Lastfall is a bit mask: a result with
    // the value 3 answers both loadBit 1 and loadBit 2.
    for (int i = m_SKopf.m_Ergebnisse.GetSize() - 1; i >= 0; --i) {
        CErgebnis *r = m_SKopf.m_Ergebnisse.GetAtOrNull(i);
        if (r && (r->m_Lastfall & loadBit))
            return &r->m_PB;
    }
    return 0;
}

// Gives its sum twice: as whole millimetres in the return value and, unrounded, in m_dQueryNumber
// for a caller that needs the exact metres.
CDocInfoResult COrvalinDoc::SumSchornLength(bool height) {
    double sum = 0.0;
    for (const auto &s : m_arSchorn) {
        if (!height) {
            sum += s->m_L.GetValue() + s->m_LSchacht.GetValue();
        } else {
            // A section without any height counts as 3.0, and only in the height sum. Two sections
            // with 0 and 4.5 give 7.5, returned as 7500.
            const double h = s->m_H.GetValue() + s->m_LSchacht.GetValue();
            sum += h == 0.0 ? 3.0 : h;
        }
    }
    m_dQueryNumber = sum;
    // rounded to the millimetre: 7.5 m must give 7500, not 7499 from a binary fraction
    return static_cast<int>(std::trunc(sum * 1000.0 + 1e-6));
}

// The pointer is borrowed from the array, and null means that no section has this pair of ids.
CSchorn *COrvalinDoc::FindSchorn(const CDocInfoArg &pair) const {
    const int i = FindModulIndex(m_arSchorn, pair.n2, pair.n);
    return i < 0 ? nullptr : m_arSchorn.GetAtOrNull(i);
}

// Position 6 with above = 1 asks for index 2 of the chimney, so it needs at least three sections.
// Positions 3 and 4, like any other number, give 0.
CDocInfoResult COrvalinDoc::RohrAtPosition(int position, int above) const {
    // position 1 and 2: the first and second connecting piece, 5 and 6: the first and second
    // chimney section; above moves one element further up
    auto at = [](const auto &array, int i) -> CDocInfoResult {
        // The size test turns a request beyond the last element into a null component instead of a
        // read past the end.
        return static_cast<CObject *>(array.GetSize() >= i + 1 ? array.GetAtOrNull(i) : nullptr);
    };
    switch (position) {
    case 1:
    case 2:
        return at(m_arVerb, position - 1 + above);
    case 5:
    case 6:
        return at(m_arSchorn, position - 5 + above);
    default:
        return 0;
    }
}

// The callers compare this count with a section's first id to recognise the one at the outlet.
// With 4 sections, multiple occupancy, an overflow opening and an Aufsatz, it is 3 without
// withExtra and 2 with it.
int COrvalinDoc::SectionCountForOutlet(bool withExtra) const {
    int n = m_arSchorn.GetSize();
    // the bottom section a multiple-occupancy overflow opening adds is not below the outlet
    if (m_bMehrfach && m_AufBauE.m_UeberStroem.GetValue() != 0)
        --n;
    if (withExtra && m_AufBauE.m_Aufsatz.GetValue() != 0)
        --n;
    return n;
}

// Compares object identity, not ids, and the first matching piece in array order wins. The
// component must not be null, because an empty link would match it.
CVerb *COrvalinDoc::FindVerbLinkedTo(const CObject *component, bool nextToo) const {
    for (const auto &v : m_arVerb) {
        if (static_cast<const CObject *>(v->GetBranch()) == component)
            return v.get();
        if (nextToo && static_cast<const CObject *>(v->GetNext()) == component)
            return v.get();
    }
    return nullptr;
}

CVerb *COrvalinDoc::FindVerbBehindAppliance(const CObject *appliance) const {
    // A direct branch link anywhere in the array comes before the secondary-air case, so that case
    // is tried only after a full pass without a match.
    if (CVerb *v = FindVerbLinkedTo(appliance, false))
        return v;
    // A secondary-air device right behind the appliance takes the connecting piece's branch
    // link once the junction between them is gone from the chain, and the appliance hangs on
    // its next link: the piece is still the one its flue gas widens into.
    for (const auto &v : m_arVerb) {
        // Both links are needed: a piece whose next link is the appliance but whose branch is
        // something other than the document's own m_NebenLuft is not accepted.
        if (static_cast<const CObject *>(v->GetNext()) == appliance &&
            v->GetBranch() == static_cast<const CModul *>(&m_NebenLuft))
            return v.get();
    }
    return nullptr;
}

void COrvalinDoc::AdaptToGeneralSettings() {
    CAufBauE &a = m_AufBauE;
    // The proposals are reset in single occupancy too; only the mode entries below are limited to
    // multiple occupancy.
    if (m_nTuev == 1)
        a.GetGrunddaten().ResetProposals();
    if (!m_bMehrfach || m_nTuev != 1)
        return;
    bool changed = false;
    ForEachModeEntry(a, [&](CWShort &v) {
        // Entries 0 and 1 stay and anything higher drops to 1, so 0, 1, 2, 3 become 0, 1, 1, 1.
        if (v.GetValue() > 1) {
            v.SetValue(1);
            changed = true;
        }
    });
    if (!changed)
        return;
    // The rebuild comes first so that the error status is set on the pieces as they stand
    // afterwards. The views follow last and so show both. If no entry was lowered, none of this
    // happens.
    RebuildStructure(true);
    for (const auto &v : m_arVerb)
        v->SetOwnerStatus(VRQ_FEHLER);
    UpdateAllViews(HINT_REPLACED);
}

// Bit 1 asks for the pressure text, bit 2 for location, moisture and air supply; both together are
// joined with a comma, and neither gives an empty text.
CString COrvalinDoc::GetAbgasanlageText(int flags) const {
    const CAufBauE &a = m_AufBauE;
    CString textA, textB;
    if (flags & 1)
        textA = LoadStringId(a.m_Druck.GetValue() != 0 ? 10812 : 10813);
    if (flags & 2) {
        switch (a.m_Lage.GetValue()) {
        case 0:
            textB = LoadStringId(10814);
            break;
        case 1:
            textB = LoadStringId(10815);
            break;
        case 2:
            textB = LoadStringId(10816);
            break;
        default:
            break;
        }
        // The parts are joined without a separator, so any space or comma between them has to be
        // in the stored strings. An unknown location adds nothing, and the other two parts still
        // follow.
        textB += LoadStringId(a.m_Feuchte.GetValue() != 0 ? 10817 : 10818);
        textB += LoadStringId(a.IsRoomSealed() ? 10819 : 10820);
    }
    if ((flags & 3) == 3)
        return textA + " , " + textB;
    return (flags & 1) ? textA : textB;
}

CString COrvalinDoc::ChimneyText() {
    if (m_arSchorn.IsEmpty())
        return CString();
    CWDouble height, length;
    // Both values start as copies of the first section's length, and the unit printed beside them
    // is that section's shown unit too. Only their numbers are replaced by the sums.
    height.CopyFrom(m_arSchorn.GetAtOrNull(0)->m_L);
    length.CopyFrom(m_arSchorn.GetAtOrNull(0)->m_L);
    double totalL = 0.0, totalH = 0.0;
    CString result;
    for (const auto &s : m_arSchorn) {
        totalL += s->m_L.GetValue() + s->m_LSchacht.GetValue();
        totalH += s->m_H.GetValue() + s->m_LSchacht.GetValue();
        // The text is made at a section whose first id is 1, with the sums up to and including it
        // in array order. If several have this id, the last one decides; if none has, the text
        // stays empty.
        if (s->GetId1() != 1)
            continue;
        height.SetValue(totalH);
        length.SetValue(totalL);
        const CString unit = g_EinheitListe.GetUnitText(m_arSchorn.GetAtOrNull(0)->m_L.GetShownUnit());
        const CString head = GetAbgasanlageText(3);
        const CString inner = FormatQuerschnitt(s->m_QForm.GetValue(), s->m_Dh, s->m_Weite1, s->m_Weite2);
        // Any construction other than 0 also describes the shaft. The two stored texts take nine
        // and seven arguments, so a change to either list needs the matching change in the string
        // table.
        if (s->GetBauart() != 0) {
            const CString shaft = FormatQuerschnitt(s->m_QFormSchacht.GetValue(), s->m_DhSchacht,
                                                    s->m_Weite1Schacht, s->m_Weite2Schacht);
            result = Fmt(10265, {head, s->m_SchachtBauartName.GetValue(), shaft, s->ConstructionText(), inner,
                                 height.GetText(), unit, length.GetText(), unit});
        } else {
            result = Fmt(
                10266, {head, s->ConstructionText(), inner, height.GetText(), unit, length.GetText(), unit});
        }
    }
    return result;
}

CString COrvalinDoc::PressureTemperatureText() const {
    const CErgebnis_MF *r = m_SKopf.m_pErgebnisMF.get();
    // Without a result both start as false, and the text reports both conditions as not met.
    bool pressure = r != nullptr, temperature = r != nullptr;
    if (r) {
        for (int cond : {18, 17, 16, 8, 4, 3, 2, 1, 0})
            pressure = pressure && r->CheckCondition(cond);
        // Temperature is judged by condition 9 alone, so it can be met while pressure is not, and
        // the other way round.
        temperature = r->CheckCondition(9) != 0;
    }
    return Fmt(10267, {LoadStringId(pressure ? 10037 : 10038), LoadStringId(temperature ? 10037 : 10038)});
}

CString COrvalinDoc::GetAllgemeinIniFolder() {
    const CString program = GetProgramFolder();
    // The program folder is used whenever it can be written to; the user's own folder is only the
    // fallback.
    if (::access(program.c_str(), W_OK) == 0)
        return program;
    CString folder;
    // A variable that is set but empty counts as missing; otherwise the path would begin at the
    // root directory. With neither variable, the program folder is returned although it failed the
    // test, and it is then up to the save to report failure.
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        folder = xdg;
    else if (const char *home = std::getenv("HOME"); home && *home)
        folder = CString(home) + "/.config";
    else
        return program;
    ::mkdir(folder.c_str(), 0700);
    // mkdir makes only one level, so the parent has to be created before this folder. Its result
    // is not looked at: a folder that already exists is the normal case, and a real failure shows
    // when the file is written.
    folder += "/orvalin";
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

// Returns whether the save succeeded.
bool COrvalinDoc::WriteAllgemeinIni(const CString &path) const {
    // The whole file is made in memory and replaces the old one at once: a failed write
    // leaves the previous file, never half of one. The INI layer keeps every value on its
    // key's line, so a line break or "=" in a value can neither end it nor add a key.
    CIniFile ini;
    const CProjekt &p = m_Projekt;
    // Section and key names are the file's format, so renaming one hides the value from whatever
    // reads it by the old name.
    ini.SetString("Projekt", "PNr", p.m_Nummer.GetValue());
    ini.SetString("Projekt", "Bearbeiter", p.m_Bearbeiter.GetValue());
    ini.SetString("Projekt", "datum", p.m_Datum.GetValue());
    ini.SetString("Empfaenger", "Name1", p.m_EName1.GetValue());
    ini.SetString("Empfaenger", "Name2", p.m_EName2.GetValue());
    ini.SetString("Empfaenger", "Str", p.m_EStrasse.GetValue());
    ini.SetString("Empfaenger", "PLZ", p.m_EPlz.GetValue());
    ini.SetString("Empfaenger", "Ort", p.m_EOrt.GetValue());
    ini.SetString("Standort", "Name1", p.m_SName1.GetValue());
    ini.SetString("Standort", "Name2", p.m_SName2.GetValue());
    ini.SetString("Standort", "Str", p.m_SStrasse.GetValue());
    ini.SetString("Standort", "PLZ", p.m_SPlz.GetValue());
    ini.SetString("Standort", "Ort", p.m_SOrt.GetValue());
    // The height is written as its text, not as a number, so it appears as the value object
    // formats it.
    ini.SetString("Standort", "GEO", m_AufBauE.GetGrunddaten().m_GeoH.GetTrimmedText(false));

    // the remark, line by line: a carriage return ends a line (a line feed after it belongs
    // to it), a rest after the last one is a line of its own
    const std::string &remark = m_Bemerkung.GetValue().str();
    std::string line;
    int n = 0;
    for (size_t i = 0; i < remark.size(); ++i) {
        const char ch = remark[i];
        if (ch == '\r') {
            // Numbering starts at 1, and an empty line still gets its key, which keeps blank lines
            // in place: "a\r\n\r\nb" gives Zeile1=a, an empty Zeile2 and Zeile3=b.
            ini.SetString("Bemerkung", CString::Formatted("Zeile%d", ++n), CString(line));
            line.clear();
            // The line feed is skipped only right after a carriage return, and the length is
            // tested first because the return may be the last character.
            if (i + 1 < remark.size() && remark[i + 1] == '\n')
                ++i;
        } else {
            line += ch;
        }
    }
    // A remark that ends with a line break gets no extra empty line: "a\r\n" gives Zeile1 alone,
    // and an empty remark gives no key.
    if (!line.empty())
        ini.SetString("Bemerkung", CString::Formatted("Zeile%d", ++n), CString(line));
    return ini.Save(path);
}
