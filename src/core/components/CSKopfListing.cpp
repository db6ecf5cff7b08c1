// The chimney head in the printed documents: its rows of the results listing and of the input
// listing, and the report variables of the single-occupancy report.

#include "components/CSKopf.h"
#include "components/ComponentIntern.h"
#include "model/CAufBauE.h"
#include "model/CAusgabeZeile.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/NumericFunctions.h"

namespace {

// The head's own make-up takes precedence, and without one the document's current make-up is asked
// for. The result can still be null, so a caller has to test it before use.
const CAufBauE *ListingHeadAufbau(const CAufBauE *own) {
    return own ? own : theApp.QueryDocInfo(DI_AUFBAU).As<CAufBauE>();
}

} // namespace

bool CSKopf::IsUeberdruckAufbau() const {
    const CAufBauE *aufbau = ListingHeadAufbau(m_pAufBauE);
    // A head for which no make-up is found counts as not under overpressure, so AddResultLines
    // then prints its pressures with the sign they are stored with.
    return aufbau && aufbau->m_Druck.GetValue() == 1;
}

// ---------------------------------------------------------------- results listing

void CSKopf::AddResultLines(CAusgabeListe &lines, int &counter) {
    // The counter goes up once for the whole block. All rows below share this number and the two
    // ids, however many records follow.
    ++counter;
    const int id1 = GetId1(), id2 = GetId2();
    auto row = [&](int kind, const CString &label) -> CAusgabeZeile & {
        return AddAusgabeZeile(lines, counter, id1, id2, kind, label);
    };
    auto value = [&](const CString &label, double v, const char *unit) {
        CAusgabeZeile &z = row(AZ_WERT, label);
        z.m_Wert1 = Trimmed(v);
        z.m_Einheit = unit;
    };
    const bool ueberdruck = IsUeberdruckAufbau();
    row(AZ_INFO, LoadStringId(10274));
    for (const auto &r : m_Ergebnisse) {
        row(AZ_UNTERTITEL, LoadStringId(10275) + " " + r->m_Text);
        row(AZ_LEER, CString());
        value(LoadStringId(10276), m_AlphaA.GetValue(), "W/(m\xC2\xB2*K)");
        value(LoadStringId(10277), r->m_k, "W/(m\xC2\xB2*K)");
        // The degree sign and the C stand in separate literals because a hex escape swallows every
        // hex digit that follows it: in one literal, \xB0C would be read as a single escape too
        // large for a char.
        value("Umgebungslufttemperatur", r->m_Tu,
              "\xC2\xB0"
              "C");
        value(LoadStringId(10278), r->m_Tiob,
              "\xC2\xB0"
              "C");
        value(LoadStringId(10279), r->m_Tg,
              "\xC2\xB0"
              "C");
        row(AZ_UNTERTITEL, LoadStringId(10280));
        row(AZ_LEER, CString());
        // Under overpressure the stored values are negated and get their own labels: an m_Pz of
        // -12 is printed as 12 under text 10282, otherwise as -12 under text 10281.
        if (ueberdruck) {
            value(LoadStringId(10282), -r->m_Pz, "Pa");
            value(LoadStringId(10284), -r->m_Pze, "Pa");
        } else {
            value(LoadStringId(10281), r->m_Pz, "Pa");
            value(LoadStringId(10283), r->m_Pze, "Pa");
        }
        value(LoadStringId(10003), r->m_PB, "Pa");
    }
}

// ---------------------------------------------------------------- input listing

void CSKopf::PrintTree(int &counter, int spare, CAusgabeListe &lines) {
    // The following modules write their rows before the head does. The counter is passed by
    // reference, so the head's number continues from theirs.
    if (CModul *next = GetNext())
        next->PrintTree(counter, spare, lines);
    if (CModul *branch = GetBranch())
        branch->PrintTree(counter, spare, lines);
    AddInputLines(counter, lines);
}

void CSKopf::AddInputLines(int &counter, CAusgabeListe &lines) {
    const int art = m_DaemmArt.GetValue();
    // Returning before the counter is raised leaves no gap in the numbering when the head has
    // nothing to list.
    if (art == 0)
        return;
    ++counter;
    const int id1 = GetId1(), id2 = GetId2();
    auto row = [&](int kind, const CString &label) -> CAusgabeZeile & {
        return AddAusgabeZeile(lines, counter, id1, id2, kind, label);
    };
    row(AZ_WERT, LoadStringId(10842));
    if (art == 3) {
        row(AZ_UNTERTITEL, LoadStringId(10843));
        return;
    }
    if (art != 1 && art != 2)
        return;
    row(AZ_INFO, LoadStringId(10350)).m_Wert1 = LoadStringId(art == 1 ? 10351 : 10352);
    auto value = [&](unsigned id, const CWDouble &v) {
        CAusgabeZeile &z = row(AZ_WERT, LoadStringId(id));
        z.m_Wert1 = v.GetTrimmedText(false);
        z.m_Einheit = v.GetUnitText();
    };
    value(10353, m_DaemmDicke);
    value(10354, m_WdwAnrechenbar);
    if (m_WdwAusSchichten != 1)
        return;
    CAusgabeZeile &head = row(AZ_WERT, LoadStringId(10176));
    head.m_Wert1 = LoadStringId(10177);
    head.m_Wert2 = LoadStringId(10178);
    head.m_Wert3 = LoadStringId(10355) + " [" + m_Wand.m_Schicht[0].m_Dicke.GetUnitText() + "]";
    for (const SCHICHT &s : m_Wand.m_Schicht) {
        // The negated test skips layers of zero or negative thickness and also one whose thickness
        // is not a number.
        if (!(s.m_Dicke.GetValue() > 0.0))
            continue;
        CAusgabeZeile &z = row(AZ_WERT, s.m_Name.GetValue());
        // Each layer fills one of the two columns, m_Wlz in the first or m_Wdw in the second, and
        // the other stays empty.
        if (s.m_nWlzRechnen)
            z.m_Wert1 = s.m_Wlz.GetTrimmedText(false);
        else
            z.m_Wert2 = s.m_Wdw.GetTrimmedText(false);
        z.m_Wert3 = s.m_Dicke.GetTrimmedText(false);
    }
}

// ---------------------------------------------------------------- report variables

std::vector<std::pair<CString, CString>> CSKopf::ListReportVariables() {
    std::vector<std::pair<CString, CString>> list;
    list.emplace_back("FunktionOK", CString::Formatted("%d", AllConditionsMet()));
    int iterator = 0;
    CString value, name;
    // The iterator starts at 0 and is handed back unchanged between calls, so
    // DefineReportVariables keeps its place in it until it returns false.
    while (DefineReportVariables(&iterator, &value, &name))
        list.emplace_back(name, value);
    return list;
}
