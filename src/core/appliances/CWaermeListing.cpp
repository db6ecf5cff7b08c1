// The heat generator in the printed documents and result views: its input listing, the
// result lines of its cases, the table of internal values across cases, and the value lines
// of the sketch information.

#include <algorithm>

#include "appliances/CAufRaum_MF.h"
#include "appliances/CWaerme.h"
#include "appliances/WaermeIntern.h"
#include "components/CNebWerte.h"
#include "model/CAufBauE.h"
#include "model/CAusgabeZeile.h"
#include "model/ModelDocument.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/DecimalSeparator.h"
#include "values/SafeFormat.h"

namespace {

// CONFIG codes whose appliances have a concentric connection: the air diameter is listed too.
constexpr unsigned kKonzentrisch[] = {0x20010000u, 0x20010130u, 0x20010230u, 0x20012110u, 0x20012120u};

// Formats a bare number through a temporary CWDouble, for values that have no field of their own.
// The result carries no unit, so callers set that text separately.
CString Trimmed(double v) {
    CWDouble w;
    w.SetValue(v);
    return w.GetTrimmedText(false);
}

// A heading with the appliance's position in multiple occupancy.
CString PositionText(const CString &name, int id1, int id2) {
    return FormatMessageText(LoadStringId(10245),
                             {name, static_cast<long long>(id1), static_cast<long long>(id2)});
}

} // namespace

// The rows of the appliance's input listing: each numbered after the appliance, full load in
// column 2, part load in 3 and the setting value in 4 when they are in use.
struct CWaerme::ListingRows {
    // Both references point at the caller's list and counter, so every row made here lands
    // directly in that listing. An instance must not outlive the call that built it.
    CAusgabeListe &lines;
    int &counter;
    int id1, id2;
    bool teillast, einstell;

    // Hands back the row just added so that the caller can fill its columns. Callers finish one
    // row before they ask for the next.
    CAusgabeZeile &Row(int kind, const CString &label) const {
        return AddAusgabeZeile(lines, counter, id1, id2, kind, label);
    }
    void Info(unsigned id, const CString &text) const { Row(AZ_INFO, LoadStringId(id)).m_Wert1 = text; }
    // The full load field supplies both its own column and the unit for the whole row. A null
    // pointer or a switched-off column leaves that cell blank without moving the others: with the
    // setting value on and part load off, m_Wert3 is filled and m_Wert2 stays empty.
    void Values(unsigned id, const CWDouble &voll, const CWDouble *teil, const CWDouble *ew) const {
        CAusgabeZeile &z = Row(AZ_WERT, LoadStringId(id));
        z.m_Wert1 = voll.GetTrimmedText(false);
        if (teillast && teil)
            z.m_Wert2 = teil->GetTrimmedText(false);
        if (einstell && ew)
            z.m_Wert3 = ew->GetTrimmedText(false);
        z.m_Einheit = voll.GetUnitText();
    }
    CAusgabeZeile &Size(unsigned id, const CWDouble &v) const {
        CAusgabeZeile &z = Row(AZ_WERT, LoadStringId(id));
        z.m_Wert1 = v.GetTrimmedText(false);
        z.m_Einheit = v.GetUnitText();
        return z;
    }
};

// Kind 2 gets a different heading and no fuel row. The position is added to the heading only in
// multiple occupancy, where several appliances need telling apart.
void CWaerme::ListHeadingAndTexts(const ListingRows &out, bool multi, int art, bool restrikt) {
    // 1-4. heading and the appliance's texts
    const CString name = LoadStringId(art == 2 ? 10584 : 57682);
    out.Row(AZ_WERT, multi ? PositionText(name, out.id1, out.id2) : name);
    // The default of 1 means the manufacturer is printed unless the profile entry explicitly holds
    // 0.
    if (theApp.GetProfileInt("LuL", "PrintHrstWRZ", 1) != 0)
        out.Info(10334, m_Hersteller.GetValue());
    out.Info(10335, m_Typ.GetValue());
    out.Info(10336, m_Baujahr.GetValue());
    // Only the description is dropped when empty; the type and year rows are printed even without
    // text, so the listing keeps its shape.
    if (!m_Beschreibung.GetValue().IsEmpty())
        out.Info(10622, m_Beschreibung.GetValue());
    if (art != 2)
        out.Info(10337, GetBrennstoffText());
    if (multi && !restrikt)
        out.Info(10222, GetFeuerstaettenArtText());

    // 5. column heads
    if (out.teillast) {
        CAusgabeZeile &z = out.Row(AZ_WERT, CString());
        z.m_Wert1 = LoadStringId(10338);
        z.m_Wert2 = LoadStringId(10339);
        if (out.einstell)
            z.m_Wert3 = LoadStringId(10223);
    }
}

// The first block has three forms, tested in this order: kind 1 lists its three m_Feu values, then
// a set m_VolFlag lists one volume flow, and otherwise m_Qn, m_Eta and m_Qf appear. Kind 1
// therefore wins even when m_VolFlag is set. The rows below the block are shared, except that kind
// 2 has no CO2 row.
void CWaerme::ListDesignValues(const ListingRows &out, bool multi, int art, const CAufBauE *aufbau) {
    if (art == 1) {
        // These fields have no part load or setting value counterpart here, so only the full load
        // column is filled, whatever columns are in use.
        for (const auto &[id, v] :
             {std::pair<unsigned, const CWDouble *>{10340, &m_FeuBr}, {10341, &m_FeuH}, {10224, &m_FeuA}}) {
            CAusgabeZeile &z = out.Row(AZ_WERT, LoadStringId(id));
            z.m_Wert1 = v->GetTrimmedText(false);
            z.m_Einheit = v->GetUnitText();
        }
    } else if (m_VolFlag) {
        out.Values(m_VolFlag == 1 ? 10345 : 10585, m_Vol, &m_Vol_TL, &m_Vol_EW);
    } else {
        out.Values(10342, m_Qn, &m_Qn_TL, &m_Qn_EW);
        out.Values(10343, m_Eta, &m_Eta_TL, &m_Eta_EW);
        out.Values(10344, m_Qf, &m_Qf_TL, &m_Qf_EW);
    }
    if (art != 2)
        out.Values(10346, m_CO2, &m_CO2_TL, &m_CO2_EW);
    out.Values(10347, m_M, &m_M_TL, &m_M_EW);
    out.Values(10348, m_Tw, &m_Tw_TL, &m_Tw_EW);
    if (m_PwuFlag)
        out.Values(10349, m_Pwo, &m_Pwo_TL, &m_Pwo_EW);
    else
        out.Values(10225, m_Pw, &m_Pw_TL, &m_Pw_EW);
    // This row shows calculated results, not input, so the numbers come from FindCaseValue. With
    // the setting value in use, case 1 goes to its column and the other two stay blank; otherwise
    // case 1 is full load and case 2 part load. A null aufbau suppresses the row.
    if (!multi && m_PwuFlag && aufbau && aufbau->m_Druck.GetValue() == 0) {
        CAusgabeZeile &z = out.Row(AZ_WERT, LoadStringId(10626));
        z.m_Einheit = "Pa";
        if (out.einstell) {
            z.m_Wert3 = Trimmed(FindCaseValue(1));
        } else {
            z.m_Wert1 = Trimmed(FindCaseValue(1));
            if (out.teillast)
                z.m_Wert2 = Trimmed(FindCaseValue(2));
        }
    }
    // The maximum has a full load and a part load field only, so the setting value column stays
    // blank. m_PwuFlag changes just the label.
    if (m_PuMaxFlag.GetValue() != 0) {
        CAusgabeZeile &z = out.Row(AZ_WERT, LoadStringId(m_PwuFlag ? 10936 : 10935));
        z.m_Wert1 = m_PuMax.GetTrimmedText(false);
        if (out.teillast)
            z.m_Wert2 = m_PuMax_TL.GetTrimmedText(false);
        z.m_Einheit = m_PuMax.GetUnitText();
    }
    {
        CAusgabeZeile &z = out.Row(AZ_WERT, LoadStringId(10099));
        z.m_Wert1 = m_LuftAbgas.GetTrimmedText(false);
    }
}

void CWaerme::ListOutlet(const ListingRows &out, const CAufBauE *aufbau) {
    // Clamping keeps the string id within 196 to 199 for any stored number: a stored 7 becomes 3
    // and gives id 199. The branches below use the same clamped value, so text and dimensions
    // agree.
    const int form = std::clamp(static_cast<int>(m_QForm.GetValue()), 0, 3);
    out.Info(10226, LoadStringId(196 + static_cast<unsigned>(form)));
    if (form == 0) {
        CAusgabeZeile &z = out.Size(10158, m_Dhw);
        // Without an aufbau the code becomes 0, which is not in kKonzentrisch, so no air diameter
        // is listed.
        const unsigned config = aufbau ? static_cast<unsigned>(aufbau->m_Config.GetValue()) : 0u;
        if (std::find(std::begin(kKonzentrisch), std::end(kKonzentrisch), config) != std::end(kKonzentrisch))
            z.m_Wert2 = m_Dha.GetTrimmedText(false);
    } else if (form == 1) {
        out.Size(10159, m_Dhw);
    } else {
        // Forms 2 and 3 both end up here: two side lengths, followed by m_Dhw, which the other
        // forms list as their only dimension.
        out.Size(10160, m_L1);
        out.Size(10161, m_L2);
        out.Size(10162, m_Dhw);
    }
}

// Prints two tables one after the other, each a head row followed by one row per factor set. Both
// read the same sets from m_Kennlinie: factors 0 to 5 belong to the temperature curve, 6 to 10 to
// the draught curve.
void CWaerme::ListCurves(const ListingRows &out) {
    out.Info(10227, LoadStringId(10228));
    auto heads = [&](const CString &label, unsigned first, const CString &unit) {
        CAusgabeZeile &z = out.Row(AZ_WERT, label);
        // The five head texts need consecutive string ids: a first id of 10230 reads 10230 to
        // 10234.
        for (int c = 0; c < 5; ++c)
            z.Wert(c + 1) = LoadStringId(first + static_cast<unsigned>(c));
        z.m_Einheit = unit;
    };
    // k0 is the index of the curve's constant and selects the table. With 0, factors 1 to 5 fill
    // the columns; with 6, factors 6 to 10 do, the constant included. The labels array has four
    // entries, so kAnzahlSaetze must not grow beyond 4 without extending it.
    auto sets = [&](int k0) {
        const unsigned labels[4] = {10235, 10236, 10237, 10238};
        for (int s = 0; s < CWRZKennlinie::kAnzahlSaetze; ++s) {
            // Sets 0 and 1 are always listed; set 2 belongs to part load and set 3 to the setting
            // value, so they follow those switches.
            if ((s == 2 && !out.teillast) || (s == 3 && !out.einstell))
                continue;
            const CWRZKennlinieFaktoren &f = m_Kennlinie.GetSatz(s);
            CAusgabeZeile &z = out.Row(AZ_WERT, LoadStringId(labels[s]));
            // The temperature curve's constant goes under the unit; the draught curve
            // shows the unit of its constant there.
            z.m_Einheit = k0 == 0 ? f.Wert(0).GetTrimmedText(false) : f.Wert(6).GetUnitText();
            const int from = k0 == 0 ? 1 : 6;
            for (int c = 0; c < 5; ++c)
                z.Wert(c + 1) = f.Wert(from + c).GetTrimmedText(false);
        }
    };
    heads(CString(), 10230, LoadStringId(10229));
    sets(0);
    heads(LoadStringId(10239), 10240, CString());
    sets(6);
}

// The head row is added only when the first entry with a nonzero count turns up, so an appliance
// without fittings prints nothing at all here.
void CWaerme::ListFittings(const ListingRows &out) {
    bool head = false;
    for (int i = 0; i < CZeta::kEintraege; ++i) {
        const CZetaEintrag &e = m_Zeta.Eintrag(i);
        if (e.m_Anzahl.GetValue() == 0)
            continue;
        if (!head) {
            CAusgabeZeile &k = out.Row(AZ_WERT, LoadStringId(10168));
            k.m_Wert1 = LoadStringId(10169);
            k.m_Wert2 = LoadStringId(10170);
            k.m_Wert3 = LoadStringId(10171);
            head = true;
        }
        CAusgabeZeile &z = out.Row(AZ_WERT, m_Zeta.EntryName(i));
        z.m_Wert1 = CString::Formatted("%d", e.m_Anzahl.GetValue());
        // An angle is shown only for the two ZT_KNICK types and for entries marked m_nBerechnet;
        // elsewhere the cell stays blank.
        if (e.m_nTyp == ZT_KNICK_A || e.m_nTyp == ZT_KNICK_B || e.m_nBerechnet)
            z.m_Wert2 = e.m_Winkel.GetTrimmedValueText(false);
        // every row the count lists prints its coefficient, 0 too: a blank reads as missing
        z.m_Wert3 = e.m_Zeta.GetTrimmedValueText(false);
    }
}

// Dereferences m_pAufRaumMF without a test, so the caller has to check the pointer first, as
// PrintFields does.
void CWaerme::ListInstallationRoom(const ListingRows &out) {
    // As with the outlet form, the clamp keeps the string id in a fixed range, here 262 to 265.
    const int kind = std::clamp(static_cast<int>(m_pAufRaumMF->m_RaumArt.GetValue()), 0, 3);
    out.Info(10000, LoadStringId(262 + static_cast<unsigned>(kind)));
    out.Size(10003, m_pAufRaumMF->m_PlRef);
    CAusgabeZeile &n = out.Row(AZ_WERT, LoadStringId(10004));
    n.m_Wert1 = m_pAufRaumMF->m_Exponent.GetTrimmedText(false);
}

// Steps the counter once for the appliance, reads all switches once and passes them to the section
// methods, so every section agrees on which columns are in use. The order of the calls is the
// printed order.
void CWaerme::PrintFields(int &counter, int, CAusgabeListe &lines) {
    ++counter;
    const int id1 = GetId1(), id2 = GetId2();
    const bool multi = IsMultiOccupancy();
    const int art = AnlagenArt();
    const bool teillast = m_Teillast.GetValue() != 0;
    const bool einstell = m_Einstellwert.GetValue() != 0;
    const bool restrikt = theApp.GetProfileInt("WRZ", "Restrikt", 0) != 0;
    const CAufBauE *aufbau = AufBauE();
    // Aggregate initialisation: the values must follow the member order of ListingRows, and
    // swapping the two ids or the two flags would still compile.
    const ListingRows out{lines, counter, id1, id2, teillast, einstell};

    // 1-5. heading, the appliance's texts and the column heads
    ListHeadingAndTexts(out, multi, art, restrikt);
    // 6-12. the appliance's values
    ListDesignValues(out, multi, art, aufbau);
    // 13, 14. the flue outlet
    ListOutlet(out, aufbau);
    // 15. the curves of multiple occupancy
    if (multi && !restrikt)
        ListCurves(out);
    // 16. fittings
    ListFittings(out);
    // 17. the installation room of multiple occupancy
    if (multi && m_pAufRaumMF && m_pAufRaumMF->m_nEinRaum == 0 && aufbau && aufbau->m_Zuluft.GetValue() == 0)
        ListInstallationRoom(out);
}

// Writes one block of rows for each record in m_Faelle[0], in array order. The second array is not
// consulted here, unlike in AddInternaLines.
void CWaerme::AddResultLines(CAusgabeListe &lines, int &counter) {
    ++counter;
    const int id1 = GetId1(), id2 = GetId2();
    auto row = [&](int kind, const CString &label) -> CAusgabeZeile & {
        return AddAusgabeZeile(lines, counter, id1, id2, kind, label);
    };
    auto value = [&](unsigned id, double v, const char *unit) {
        CAusgabeZeile &z = row(AZ_WERT, LoadStringId(id));
        z.m_Wert1 = Trimmed(v);
        z.m_Einheit = unit;
    };
    // AddAusgabeZeile is given AZ_WERT, and the finished row is then relabelled AZ_INFO.
    row(AZ_WERT, LoadStringId(10216)).m_nArt = AZ_INFO;
    const CAufBauE *aufbau = AufBauE();
    const bool tatUeberdruck = aufbau && aufbau->m_Druck.GetValue() == 0 && m_PwuFlag;
    for (const auto &r : m_Faelle[0]) {
        row(AZ_UNTERTITEL, LoadStringId(10217) + " " + r->m_Text);
        row(AZ_LEER, CString());
        value(10218, r->m_Rho.GetValue(), "kg/m\xC2\xB3");
        value(10219, r->m_W.GetValue(), "m/s");
        {
            // This coefficient belongs to the appliance and not to the case, so the same number is
            // repeated in each block.
            CAusgabeZeile &z = row(AZ_WERT, LoadStringId(10220));
            z.m_Wert1 = m_ZetaStutzen.GetTrimmedText(false);
        }
        value(10221, r->m_PR.GetValue(), "Pa");
        if (tatUeberdruck) {
            // The result is put into a copy of m_Pwo to be formatted as that field is, while the
            // input value itself stays unchanged.
            CWDouble pwo(m_Pwo);
            pwo.SetValue(r->m_dDruck1);
            CAusgabeZeile &z = row(AZ_WERT, LoadStringId(10626));
            z.m_Wert1 = pwo.GetTrimmedText(false);
            z.m_Einheit = "Pa";
        }
    }
    // The m_NebenLuft results follow after all cases, and only for single occupancy with a nonzero
    // fuel kind in the document.
    if (!IsMultiOccupancy() && theApp.QueryDocInfo(DI_BRENNSTOFF_ART).AsInt() != 0)
        m_NebenLuft.AddResultLines(lines, counter);
}

// Builds a table with one row per quantity and one column per case, for the cases from first up to
// but not including end. Callers can thus split many cases over several tables. Out-of-range
// limits are cut: first 3 and end 9 with five cases shows cases 3 and 4.
void CWaerme::AddInternaLines(int first, int end, int &counter, CAusgabeListe &lines) {
    end = std::min(end, m_Faelle[0].GetSize());
    first = std::max(first, 0);
    const int id1 = GetId1(), id2 = GetId2();
    auto row = [&](int kind, const CString &label) -> CAusgabeZeile & {
        return AddAusgabeZeile(lines, counter, id1, id2, kind, label);
    };
    row(AZ_INFO, " ");
    CString title = PositionText(LoadStringId(10216), id1, id2);
    title.MakeUpper();
    row(AZ_UNTERTITEL, title);

    const CAufBauE *aufbau = AufBauE();
    const bool ueberdruck = aufbau && aufbau->m_Druck.GetValue() != 0;
    const bool saugerAus = theApp.QueryDocInfo(DI_SAUGER_AUS).AsInt() != 0;
    // The record of a case: the first array's unless its selector is 0.
    enum Selector { kMasse, kCO2, kTemperatur };
    // The selector names the quantity that tells whether the first array's record is filled for
    // this group of rows. If it is exactly 0 and the second array has a record at the same index,
    // that one is used; otherwise the first record stands, zeros included. One case can therefore
    // draw its mass flow and its temperatures from different arrays. An empty slot in the first
    // array gives null with no fallback.
    auto record = [&](int i, Selector sel) -> const CRechnen * {
        const CRechnen *r = m_Faelle[0].GetAt(i);
        if (!r)
            return nullptr;
        const double s = sel == kMasse ? r->m_dWert0 : sel == kCO2 ? r->m_dWert2 : r->m_To.GetValue();
        if (s == 0.0)
            if (const CRechnen *other = m_Faelle[1].GetAtOrNull(i))
                return other;
        return r;
    };
    // A case without a record still uses up its column, so the later cases stay under the same
    // column in every row.
    auto line = [&](const CString &label, const char *unit, Selector sel, auto get) {
        CAusgabeZeile &z = row(AZ_WERT, label);
        z.m_Einheit = unit;
        int column = 0;
        for (int i = first; i < end; ++i)
            if (const CRechnen *r = record(i, sel))
                SetAusgabeWert(column, z, get(*r));
            else
                ++column;
    };
    // With a nonzero m_Druck the next two pressure rows change label and sign together: a stored
    // 12 is shown as -12. Changing one without the other would make the rows contradict their
    // labels.
    const double sign = ueberdruck ? -1.0 : 1.0;
    line(LoadStringId(10246), "kg/s", kMasse, [](const CRechnen &r) { return r.m_dWert0; });
    line(LoadStringId(10247), "kg/s", kMasse, [](const CRechnen &r) { return r.m_Massenstrom; });
    line(LoadStringId(10248), "%", kCO2, [](const CRechnen &r) { return r.m_dWert2; });
    line(LoadStringId(10249), "%", kCO2, [](const CRechnen &r) { return r.m_SigmaCO2; });
    line(LoadStringId(10250),
         "\xC2\xB0"
         "C",
         kTemperatur, [](const CRechnen &r) { return r.m_dWert1; });
    line(LoadStringId(10251),
         "\xC2\xB0"
         "C",
         kTemperatur, [](const CRechnen &r) { return r.m_To.GetValue(); });
    line(LoadStringId(10225), "Pa", kTemperatur, [](const CRechnen &r) { return r.m_dWert3; });
    line(LoadStringId(10252), "Pa", kTemperatur, [](const CRechnen &r) { return r.m_dDruck1; });
    line(LoadStringId(10253), "Pa", kTemperatur, [](const CRechnen &r) { return r.m_dFoerderdruckZuluft; });
    line(LoadStringId(ueberdruck ? 10284 : 10254), "Pa", kTemperatur,
         [&](const CRechnen &r) { return sign * r.m_dDruck2; });
    // When DI_SAUGER_AUS is set, this row repeats m_dDruck2 from the row above in place of
    // m_dDruck3.
    line(LoadStringId(ueberdruck ? 10282 : 10255), "Pa", kTemperatur,
         [&](const CRechnen &r) { return sign * (saugerAus ? r.m_dDruck2 : r.m_dDruck3); });
    line("Pr", "Pa", kTemperatur, [](const CRechnen &r) { return r.m_PR.GetValue(); });
    line("Pg", "Pa", kTemperatur, [](const CRechnen &r) { return r.m_PG.GetValue(); });
    // The first case shown decides for the whole table whether the optional rows below appear;
    // later cases are not asked. The range test keeps record from being called on an empty window.
    const CRechnen *erster = first < end ? record(first, kTemperatur) : nullptr;
    if (erster && erster->m_Zeta23.GetValue() != 0.0) {
        line("Zeta23", "", kTemperatur, [](const CRechnen &r) { return r.m_Zeta23.GetValue(); });
        line("P23", "Pa", kTemperatur, [](const CRechnen &r) { return r.m_P23.GetValue(); });
    }
    if (erster && erster->m_Zeta23L.GetValue() != 0.0) {
        line("Zeta23_B", "", kTemperatur, [](const CRechnen &r) { return r.m_Zeta23L.GetValue(); });
        line("P23_B", "Pa", kTemperatur, [](const CRechnen &r) { return r.m_P23L.GetValue(); });
        line("PgB", "Pa", kTemperatur, [](const CRechnen &r) { return r.m_PGL.GetValue(); });
    }
}

namespace {

const ValueLineRow<CRechnen> kFlowLines[] = {
    {10670, [](const CRechnen &r) { return r.m_Rho.GetValue(); }, "kg/m\xC2\xB3", 0},
    {10195, [](const CRechnen &r) { return r.m_W.GetValue(); }, "m/s", 0},
    {10194, [](const CRechnen &r) { return r.m_PR.GetValue(); }, "Pa", 0},
};

} // namespace

// Delivers one line per call: the caller starts with cookie 0 and repeats while 1 is returned. The
// position is kept in m_nValueCounter, not in the cookie, so one pass must be finished before
// another starts on the same object.
int CWaerme::GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int index, int) {
    label.Empty();
    value.Empty();
    unit.Empty();
    if (GetOwnerStatus() != 1)
        return 0;
    // The index packs two things: the low 16 bits are the case, bit 0x20000 asks for part load.
    // 0x20003 means case 3 at part load.
    const int fall = index & 0xFFFF;
    const bool teil = (index & 0x20000) != 0;
    const bool einstell = m_Einstellwert.GetValue() != 0;
    if (cookie == 0) {
        m_nValueCounter = -1;
        cookie = 1;
    }
    const CRechnen *r = m_Faelle[0].GetAtOrNull(fall);
    const int n = ++m_nValueCounter;
    if (!r && n > 4)
        return 0;
    // Part load takes precedence over the setting value, and full load is what remains.
    auto pick = [&](const CWDouble &voll, const CWDouble &tl, const CWDouble &ew) -> const CWDouble & {
        return teil ? tl : einstell ? ew : voll;
    };
    auto shown = [&](const CWDouble &v, const CWDouble &unitOf) {
        value = v.GetText(false);
        unit = unitOf.GetUnitText();
    };
    const bool multi = IsMultiOccupancy();
    const CAufBauE *aufbau = AufBauE();
    switch (n) {
    case 0:
        label = m_Hersteller.GetValue();
        break;
    case 1:
        label = m_Typ.GetValue();
        break;
    case 2:
        label = GetBrennstoffText();
        break;
    case 3:
        if (AnlagenArt() == 1) {
            label = LoadStringId(10209);
            shown(m_M, m_M);
        } else if (m_VolFlag) {
            label = LoadStringId(10210);
            shown(teil ? m_Vol_TL : m_Vol, m_Vol);
        } else {
            label = LoadStringId(10211);
            shown(pick(m_Qn, m_Qn_TL, m_Qn_EW), m_Qn);
        }
        break;
    case 4:
        label = LoadStringId(10212);
        shown(pick(m_Tw, m_Tw_TL, m_Tw_EW), m_Tw);
        break;
    case 5:
        if (m_PwuFlag) {
            label = LoadStringId(10213);
            shown(pick(m_Pwo, m_Pwo_TL, m_Pwo_EW), m_Pw);
        } else {
            label = LoadStringId(10214);
            shown(pick(m_Pw, m_Pw_TL, m_Pw_EW), m_Pw);
        }
        break;
    case 6:
        if (!multi && m_PwuFlag && aufbau && aufbau->m_Druck.GetValue() == 0 && r) {
            CWDouble pwo(m_Pwo);
            pwo.SetValue(r->m_dDruck1);
            label = LoadStringId(10672);
            shown(pwo, m_Pw);
        }
        if (!multi && GetBrstAtmo() != 0) {
            CWDouble pw(m_Pw);
            // A case with no entry in this array is shown as 0.
            const CNebWerte *w = m_NebenLuft.GetWerteOhneBeharrung().GetAtOrNull(fall);
            pw.SetValue(w ? w->m_dPNL : 0.0);
            label = LoadStringId(10825);
            shown(pw, m_Pw);
        }
        break;
    case 7:
        label = LoadStringId(10215);
        shown(m_Dhw, m_Dhw);
        break;
    default:
        // the flow of the case (a record is there from line 5 on)
        return TableValueLine(kFlowLines, n - 8, *r, label, value, unit) ? 1 : 0;
    }
    if (!value.IsEmpty())
        value = ToShownDecimal(value);
    return 1;
}
