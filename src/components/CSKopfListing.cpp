// The chimney head in the printed documents: its rows of the results listing and of the input
// listing, and the report variables of the single-occupancy report.

#include <string>

#include "app/COrvalinApp.h"
#include "components/CSKopf.h"
#include "model/CAufBauE.h"
#include "model/CAusgabeZeile.h"
#include "platform/mfc/Exceptions.h"
#include "resources/StringTable.h"
#include "values/NumericFunctions.h"

namespace {

// A number as the listings show it: the trimmed text of a value object without unit.
CString Trimmed(double v) {
    CWDouble w;
    w.SetValue(v);
    return w.GetTrimmedText(false);
}

// The head's own make-up goes first; the one of the current document is used only when the head
// has none, and it may be null too.
const CAufBauE *HeadAufbau(const CAufBauE *own) {
    return own ? own : theApp.QueryDocInfo(DI_AUFBAU).As<CAufBauE>();
}

// Part-load code without a part-load record.
constexpr int kKeinTeillast = 99;

} // namespace

// Without any make-up the head counts as not built for overpressure.
bool CSKopf::IsUeberdruckAufbau() const {
    const CAufBauE *aufbau = HeadAufbau(m_pAufBauE);
    return aufbau && aufbau->m_Druck.GetValue() == 1;
}

// ---------------------------------------------------------------- results listing

void CSKopf::AddResultLines(CAusgabeListe &lines, int &counter) {
    // Raised once for the whole head, before its first row, and also when there are no results to
    // list.
    ++counter;
    const int id1 = GetId1(), id2 = GetId2();
    auto row = [&](int kind, const CString &label) -> CAusgabeZeile & {
        CAusgabeZeile &z = AddAusgabeZeile(lines, counter, id1, id2, kind);
        z.m_Bezeichnung = label;
        return z;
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
        // Read from the head, not from the result record, so the same coefficient appears under
        // each result.
        value(LoadStringId(10276), m_AlphaA.GetValue(), "W/(m\xC2\xB2*K)");
        value(LoadStringId(10277), r->m_k, "W/(m\xC2\xB2*K)");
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
        // With an overpressure make-up the two pressures change sign and get other labels: a
        // stored m_Pz of -12 is listed as 12. The value of m_PB below keeps its sign in both
        // cases.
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
    // The following component and the branch print first, so the head's own rows come after those
    // of both subtrees. The counter is passed by reference and runs on through all of them.
    if (CModul *next = GetNext())
        next->PrintTree(counter, spare, lines);
    if (CModul *branch = GetBranch())
        branch->PrintTree(counter, spare, lines);
    AddInputLines(counter, lines);
}

void CSKopf::AddInputLines(int &counter, CAusgabeListe &lines) {
    // Kind 0 adds no row and leaves the counter as it was.
    const int art = m_DaemmArt.GetValue();
    if (art == 0)
        return;
    ++counter;
    const int id1 = GetId1(), id2 = GetId2();
    auto row = [&](int kind, const CString &label) -> CAusgabeZeile & {
        CAusgabeZeile &z = AddAusgabeZeile(lines, counter, id1, id2, kind);
        z.m_Bezeichnung = label;
        return z;
    };
    row(AZ_WERT, LoadStringId(10842));
    // Kind 3 has no values to list: the heading and one subtitle are the whole entry.
    if (art == 3) {
        row(AZ_UNTERTITEL, LoadStringId(10843));
        return;
    }
    // Any other kind ends with just the heading row.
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
    // The layer table is listed only when m_WdwAusSchichten is exactly 1.
    if (m_WdwAusSchichten != 1)
        return;
    CAusgabeZeile &head = row(AZ_WERT, LoadStringId(10176));
    head.m_Wert1 = LoadStringId(10177);
    head.m_Wert2 = LoadStringId(10178);
    // The unit stands once in the column heading and is taken from the first layer; the rows below
    // give their thickness without one.
    head.m_Wert3 = LoadStringId(10355) + " [" + m_Wand.m_Schicht[0].m_Dicke.GetUnitText() + "]";
    for (const SCHICHT &s : m_Wand.m_Schicht) {
        // Written as a negation so that a thickness that is not a number is skipped along with
        // zero and negative ones.
        if (!(s.m_Dicke.GetValue() > 0.0))
            continue;
        CAusgabeZeile &z = row(AZ_WERT, s.m_Name.GetValue());
        // A layer fills either the first or the second column, depending on which of the two
        // values it is defined by; the other stays empty.
        if (s.m_nWlzRechnen)
            z.m_Wert1 = s.m_Wlz.GetTrimmedText(false);
        else
            z.m_Wert2 = s.m_Wdw.GetTrimmedText(false);
        z.m_Wert3 = s.m_Dicke.GetTrimmedText(false);
    }
}

// ---------------------------------------------------------------- report variables

int CSKopf::DefineReportVariables(int *iterator, CString *value, CString *name) {
    // Delivers one name and value per call and returns 1, or 0 when the list is finished. The
    // caller starts with *iterator at 0 and calls until 0 comes back.
    if (!iterator || !value || !name)
        return 0;
    // The iterator only marks the start; the position is kept in m_Report. Two listings of the
    // same head therefore cannot run interleaved.
    if (*iterator == 0) {
        if (m_Ergebnisse.GetSize() == 0)
            throw CInvalidArgException("Ergebnis 0");
        m_Report = ReportState{};
        int m = MainResultIndex();
        // An index below 1, also a negative one, selects the first result.
        if (m < 1)
            m = 0;
        m_Report.main = m_Ergebnisse.GetAt(m);
        if (!m_Report.main)
            throw CInvalidArgException("Ergebnis " + std::to_string(m));
        const int code = GetTeillastIndexCode(0);
        // Integer arithmetic turns the code into a result index: 19 gives 20 / 10 - 1 = 1, and 29
        // gives 2. Code 99 would give 9, hence the test before it. A null record is accepted here,
        // unlike for the main result.
        if (code != kKeinTeillast)
            m_Report.teillast = m_Ergebnisse.GetAt((code + 1) / 10 - 1);
        *iterator = 1;
    }
    value->Empty();
    const int n = m_Report.counter++;
    // 17 numbers and 5 verdicts make 22 variables. The counter keeps rising after the end, so
    // further calls return 0 until a new start.
    if (n >= 22 || !m_Report.main)
        return 0;
    const CErgebnis &main = *m_Report.main;
    // From position 10 on the part-load record is read; without one, the "_tl" variables repeat
    // the main result's values.
    const CErgebnis &r = n >= 10 && m_Report.teillast ? *m_Report.teillast : main;
    const double sign = IsUeberdruckAufbau() ? -1.0 : 1.0;
    struct Numeric {
        const char *name;
        double CErgebnis::*field;
        double resolution;
        bool signed_;
    };
    // The order matters: the first ten rows belong to the main result, and the "_tl" rows must
    // begin at index 10. Only rows marked as signed follow the overpressure sign, so m_Pz of -12.5
    // is reported as 12.5 while m_Pzmin stays as stored.
    static const Numeric kNumbers[17] = {
        {"Pz", &CErgebnis::m_Pz, 100.0, true},        {"Pze", &CErgebnis::m_Pze, 100.0, true},
        {"Tiob", &CErgebnis::m_Tiob, 10.0, false},    {"Tob", &CErgebnis::m_Tob, 10.0, false},
        {"Tg", &CErgebnis::m_Tg, 10.0, false},        {"Wm", &CErgebnis::m_Wm, 100.0, false},
        {"Wo", &CErgebnis::m_Wo, 100.0, false},       {"Pzmin", &CErgebnis::m_Pzmin, 100.0, false},
        {"HzuD", &CErgebnis::m_HzuD, 10.0, false},    {"HzuDmax", &CErgebnis::m_HzuDmax, 10.0, false},
        {"Pz_tl", &CErgebnis::m_Pz, 100.0, true},     {"Pze_tl", &CErgebnis::m_Pze, 100.0, true},
        {"Tiob_tl", &CErgebnis::m_Tiob, 10.0, false}, {"Tob_tl", &CErgebnis::m_Tob, 10.0, false},
        {"Tg_tl", &CErgebnis::m_Tg, 10.0, false},     {"Wm_tl", &CErgebnis::m_Wm, 100.0, false},
        {"Wo_tl", &CErgebnis::m_Wo, 100.0, false},
    };
    if (n < 17) {
        const Numeric &k = kNumbers[n];
        *name = k.name;
        *value = Trimmed(RoundTo(r.*k.field * (k.signed_ ? sign : 1.0), k.resolution));
        return 1;
    }
    // The verdicts: the main record's, with the part-load record's appended.
    auto verdict = [&](const CString &mainText, const CString CErgebnis::*field) {
        // With "ja" in both records the text becomes "ja", a tab and "/ ja".
        CString text = mainText;
        if (m_Report.teillast)
            text += "\t/ " + m_Report.teillast->*field;
        return text;
    };
    switch (n) {
    case 17: {
        *name = "Fkt_p";
        // The main pressure verdict is derived anew from three conditions, not read from its
        // m_Fkt_p; the part-load half still uses the stored text.
        const bool ok =
            main.m_Bedingung[BED_DRUCK] && main.m_Bedingung[BED_MINDRUCK] && main.m_Bedingung[BED_MAXZUG];
        *value = verdict(LoadStringId(ok ? 252 : 253), &CErgebnis::m_Fkt_p);
        break;
    }
    case 18:
        *name = "Fkt_t";
        *value = verdict(main.m_Fkt_t, &CErgebnis::m_Fkt_t);
        break;
    case 19:
        *name = "Fkt_pmin";
        *value = verdict(main.m_Fkt_pmin, &CErgebnis::m_Fkt_pmin);
        break;
    case 20:
        *name = "Fkt_hzud";
        *value = verdict(main.m_Fkt_hzud, &CErgebnis::m_Fkt_hzud);
        break;
    // Only position 21 gets here, as 22 and above have already returned.
    default:
        *name = "Fkt_w";
        *value = verdict(main.m_Fkt_w, &CErgebnis::m_Fkt_w);
        break;
    }
    // An empty text reads as the number of an empty value object.
    if (value->IsEmpty())
        *value = Trimmed(0.0);
    return 1;
}

std::vector<std::pair<CString, CString>> CSKopf::ListReportVariables() {
    std::vector<std::pair<CString, CString>> list;
    // Added by hand in front, since it is not among the enumerated variables; a full list has 23
    // entries. A head without results makes the loop below throw.
    list.emplace_back("FunktionOK", CString::Formatted("%d", AllConditionsMet()));
    int iterator = 0;
    CString value, name;
    while (DefineReportVariables(&iterator, &value, &name))
        list.emplace_back(name, value);
    return list;
}
