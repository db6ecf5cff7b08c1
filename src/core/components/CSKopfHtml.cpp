// The chimney head's results as the result page shows them: the HTML table of the function
// check (single and multiple occupancy) and the value lines of the sketch information.

#include <algorithm>
#include <cmath>

#include "components/CErgebnisStat.h"
#include "components/CSKopf.h"
#include "model/CAufBauE.h"
#include "model/CalcContext.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"
#include "values/ProgramGlobals.h"
#include "values/SafeFormat.h"
#include "values/TagText.h"

namespace {

// The head's own structure wins over the document's. The result can still be null when neither
// exists, so callers test it before use.
const CAufBauE *HtmlHeadAufbau(const CAufBauE *own) {
    return own ? own : theApp.QueryDocInfo(DI_AUFBAU).As<CAufBauE>();
}

// A number as a value object without unit shows it: fixed, trailing zeros removed, the
// user's decimal separator.
CString ShownNumber(double v) {
    // Going through a value object keeps table numbers in the same notation as the input fields:
    // 12.50 shows as 12.5, whereas ValueLineNumber keeps both decimals.
    CWDouble w;
    w.SetValue(v);
    w.SetState(WS_EINGABE);
    return w.GetText(false);
}

// "%.2f" with the user's decimal separator.
CString ValueLineNumber(double v) {
    return ToShownDecimal(CString::Formatted("%.2f", v));
}

CString FirstColumn(unsigned id) {
    // Id 0 stands for an empty first column, which marks a row as continuing the one above it.
    if (id == 0)
        return CString();
    // The string table also holds captions that end in a colon; the column shows them without it.
    // The length test comes first so that an empty text is not indexed at -1.
    CString text = LoadStringId(id);
    if (text.GetLength() > 0 && text.GetAt(text.GetLength() - 1) == ':')
        text.Truncate(text.GetLength() - 1);
    return text;
}

// Marker in m_Tirb for a record that has no such temperature. It is compared exactly, so test the
// stored value before any rounding or subtraction.
constexpr double kHtmlKeinTirb = 9999.0;

// A plain text (a string-table text, a case name, a number with its unit) as it must stand in
// the page: the characters that HTML reads as markup are written as references. The symbol
// columns are markup by design and are not passed through here.
CString HtmlText(const CString &text) {
    return EscapeHtml(text);
}

} // namespace

// Builds one table row with four parts: caption, symbol, CSS class and number with unit. The unit
// is appended as it stands, so callers pass it with its own leading space (" Pa"). The symbol text
// goes in unescaped because it is markup.
CString CSKopf::FormatHtmlCell(const CString &first, unsigned symbolId, double value, int status,
                               const CString &unit) {
    // Status has three meanings: -1 is a plain value without a verdict, 0 is not met, anything
    // else is met. The test for -1 must come first, since -1 is also nonzero and would otherwise
    // read as met.
    const char *cls = status == -1 ? "std" : status != 0 ? "OK" : "NOK";
    return FormatMessageText(LoadStringId(13003), {HtmlText(first), LoadStringId(symbolId), CString(cls),
                                                   HtmlText(ShownNumber(value) + unit)});
}

CString CSKopf::FormatHtmlRow(unsigned firstId, unsigned symbolId, double value, int status,
                              const CString &unit) {
    return FormatHtmlCell(FirstColumn(firstId), symbolId, value, status, unit);
}

CString CSKopf::GetLastfallText(int code) {
    CString text;
    // The secondary-air bit is taken off first so that a load is recognised with or without it;
    // the bit comes back below as a bracketed suffix. A code that is neither full nor part load
    // gives an empty text, even if the bit is set.
    const int base = code & ~LF_NEBENLUFT;
    if (base == LF_VOLLLAST)
        text = LoadStringId(theApp.QueryDocInfo(DI_EINSTELLWERT).AsInt() ? 10911 : 10910);
    else if (base == LF_TEILLAST)
        text = LoadStringId(10299);
    else
        return text;
    if (code & LF_NEBENLUFT)
        text += " (" + LoadStringId(138) + ")";
    return text;
}

void CSKopf::GetResultHtml(CString &html) {
    html = theApp.QueryDocInfo(DI_IS_MULTI).AsInt() ? GetResultHtmlMulti() : GetResultHtmlSingle();
}

CString CSKopf::GetResultHtmlSingle() {
    // Without a current calculation the records are not read at all: the page gets neutral boxes
    // with empty verdict texts and no case rows.
    const bool calculated = g_BerechnungAktuell != 0;
    bool druck = true, temperatur = true;
    if (calculated) {
        // the run of each load its verdict is judged on (which holds its largest draught)
        const CJudgedRecords judged = JudgedRecords();
        for (int code : {LF_VOLLLAST, LF_TEILLAST}) {
            // A load that has no judged record is skipped and leaves both verdicts as they stand.
            // Otherwise one failed condition in either load is enough: full load met and part load
            // with BED_MAXZUG at 0 gives a pressure verdict of not met.
            const CErgebnis *r = m_Ergebnisse.GetAtOrNull(judged.JudgedIndex(code));
            if (!r)
                continue;
            druck = druck && r->m_Bedingung[BED_DRUCK] && r->m_Bedingung[BED_MINDRUCK] &&
                    r->m_Bedingung[BED_MAXZUG];
            temperatur = temperatur && r->m_Bedingung[BED_TEMPERATUR];
        }
    }
    // a verdict that was never calculated must not look met: its box stays neutral
    auto cls = [&](bool ok) { return CString(!calculated ? "std" : ok ? "erfuellt" : "nichterfuellt"); };
    auto verdict = [&](bool ok) { return calculated ? LoadStringId(ok ? 10037 : 10038) : CString(); };
    // The arguments fill the placeholders of text 13001 by position: title, then caption, class
    // and verdict for pressure, then the same three for temperature. Changing the order here means
    // changing that text too.
    CString html = FormatMessageText(LoadStringId(13001),
                                     {HtmlText(LoadStringId(10021)), HtmlText(LoadStringId(10033)),
                                      cls(druck), HtmlText(verdict(druck)), HtmlText(LoadStringId(10034)),
                                      cls(temperatur), HtmlText(verdict(temperatur))});
    if (calculated) {
        // The table start is stored as a format ("100%%"); its percent sign is written once.
        html += FormatMessageText(LoadStringId(13020), {});
        const CAufBauE *aufbau = HtmlHeadAufbau(m_pAufBauE);
        // With secondary air the cases are listed from the last record to the first: of three
        // records, i = 0 reads record 2. Runs carrying LF_MAX_UNTERDRUCK get no block of their
        // own; AddHtmlCaseRows shows the largest draught beside the judged run.
        const bool rueckwaerts = aufbau && aufbau->m_Nebenluft.GetValue() != 0;
        const int n = m_Ergebnisse.GetSize();
        for (int i = 0; i < n; ++i) {
            const CErgebnis *r = m_Ergebnisse.GetAt(rueckwaerts ? n - 1 - i : i);
            if (r && !(r->m_Lastfall & LF_MAX_UNTERDRUCK))
                AddHtmlCaseRows(html, *r);
        }
    }
    html += "</table>";
    return html;
}

// Appends two blocks for one record: the conditions with their met or not met class, then the
// underlying values as neutral rows. The record must be an element of m_Ergebnisse itself, because
// its index is found by address; a copy would lose the largest-draught row.
void CSKopf::AddHtmlCaseRows(CString &html, const CErgebnis &r) {
    const CAufBauE *aufbau = HtmlHeadAufbau(m_pAufBauE);
    const bool ueberdruck = aufbau && aufbau->m_Druck.GetValue() == 1;
    const bool abluft = aufbau && aufbau->m_AbgasAbluft.GetValue() != 0;
    // The factor sets the decimals kept: 100 for pressures (two), 10 for temperatures (one), 1000
    // for velocities (three). Rounding affects only the number shown. The class comes from the
    // stored conditions, so a margin of -0.004 Pa can read as zero and still be marked as not met.
    auto p = [](double v) { return RoundTo(v, 100.0); };
    auto t = [](double v) { return RoundTo(v, 10.0); };
    auto w = [](double v) { return RoundTo(v, 1000.0); };
    const CString pa = " Pa",
                  grad = " \xC2\xB0"
                         "C",
                  ms = " m/s";

    html += FormatMessageText(LoadStringId(13002), {HtmlText(GetLastfallText(r.m_Lastfall))});

    // The largest draught only beside the run a verdict is judged on: with a secondary-air
    // device the runs without it would show a margin the verdict never looked at.
    const CErgebnis *m = nullptr;
    for (int k = 0; k < m_Ergebnisse.GetSize(); ++k)
        if (m_Ergebnisse.GetAt(k) == &r && IsJudgedRecord(k))
            m = m_Ergebnisse.GetAtOrNull(LargestDraughtRecordOf(k));
    // The pressure caption belongs to the first pressure row only. The lambda clears it after use,
    // so whichever row comes first carries it and the others continue below.
    unsigned first = 10033;
    auto pressure = [&](unsigned symbol, double v, int status) {
        html += FormatHtmlRow(first, symbol, p(v), status, pa);
        first = 0;
    };
    if (ueberdruck) {
        pressure(13016, r.m_Pz - r.m_Pze, r.m_Bedingung[BED_DRUCK]);
        // The difference is turned round against the row above: here m_Pz must not exceed m_Pze,
        // so a positive margin means the limit holds. Both numbers and the flag come from the
        // largest-draught record, not from r.
        if (m)
            pressure(13025, m->m_Pze - m->m_Pz, m->m_Bedingung[BED_MAXZUG]);
    } else {
        pressure(13004, r.m_Pz - r.m_Pze, r.m_Bedingung[BED_DRUCK]);
        // The margin against m_PB is left out when the structure is set to m_AbgasAbluft; the
        // overpressure branch has no such row either.
        if (!abluft)
            pressure(13005, r.m_Pz - r.m_PB, r.m_Bedingung[BED_MINDRUCK]);
        if (m)
            pressure(13024, m->m_Pze - m->m_Pz, m->m_Bedingung[BED_MAXZUG]);
    }
    // Both temperature rows use the record's single temperature condition, so their class tells
    // whether the condition as a whole is met, not the sign of the row's own margin.
    html += FormatHtmlRow(10034, 13006, t(r.m_Tiob - r.m_Tg), r.m_Bedingung[BED_TEMPERATUR], grad);
    if (r.m_Tirb != kHtmlKeinTirb)
        html += FormatHtmlRow(0, 13007, t(r.m_Tirb - r.m_Tg), r.m_Bedingung[BED_TEMPERATUR], grad);

    html += FormatMessageText(LoadStringId(13002), {HtmlText(LoadStringId(10402))});
    // Under overpressure the records hold these pressures with a negative sign. They are negated
    // for display, so a stored -12 reads as 12 Pa, under captions and symbols of their own.
    if (ueberdruck) {
        html += FormatHtmlRow(10284, 13017, p(-r.m_Pz), -1, pa);
        html += FormatHtmlRow(10282, 13018, p(-r.m_Pze), -1, pa);
    } else {
        html += FormatHtmlRow(10255, 13008, p(r.m_Pz), -1, pa);
        html += FormatHtmlRow(10254, 13009, p(r.m_Pze), -1, pa);
    }
    html += FormatHtmlRow(10140, 13011, p(r.m_PB), -1, pa);
    html += FormatHtmlRow(10125, 13010, t(r.m_Tob), -1, grad);
    html += FormatHtmlRow(10606, 13014, t(r.m_Tiob), -1, grad);
    if (r.m_Tirb != kHtmlKeinTirb)
        html += FormatHtmlRow(0, 13015, t(r.m_Tirb), -1, grad);
    html += FormatHtmlRow(10279, 13012, t(r.m_Tg), -1, grad);
    html += FormatHtmlRow(10048, 13013, w(r.m_Wm), -1, ms);
    html += FormatHtmlRow(10127, 13027, w(r.m_Wo), -1, ms);

    // Calculation statistics appear only when the profile switch is set; its default is 0. The
    // shared chimney's table reads the same switch.
    if (theApp.GetProfileInt("Global", "Statistik", 0) != 0) {
        html += FormatHtmlCell(LoadStringId(10971), 10972, r.m_StatIterationen, -1, CString());
        html += FormatHtmlCell(CString(), 10973, r.m_StatDin, -1, CString());
        html += FormatHtmlCell(CString(), 10974, r.m_StatLaenge, -1, " m");
    }
}

CString CSKopf::GetResultHtmlMulti() {
    return GetResultHtmlMultiFor(m_MFFall);
}

namespace {

// The temperature condition's rows of a shared chimney: every section, or for a wet chimney
// inside the building the top-most section and the one under the top attachment.
void AppendSectionTemperatureRows(CString &html, const CErgebnis_MF &mf, const CAufBauE *aufbau) {
    const int abschnitte = mf.GetAbschnittAnzahl();
    auto shown = [&](int k) {
        const CErgebnisAbschnitt &a = mf.GetAbschnitt(k);
        // -999.0 and 0.0 both mean that the section has no result. Such sections get no row, but
        // the others keep their own numbers, because the row caption uses k + 1.
        return a.m_dWert[0] != -999.0 && a.m_dWert[0] != 0.0;
    };
    auto tempRow = [&](int k) {
        const CErgebnisAbschnitt &a = mf.GetAbschnitt(k);
        // The margin is value 0 less value 1, and zero still counts as met. For example 48.3
        // against 50.0 gives -1.7 and the class for not met. The sign is tested before rounding.
        const double d = a.m_dWert[0] - a.m_dWert[1];
        html +=
            CSKopf::FormatHtmlCell(FormatMessageText(LoadStringId(10503), {static_cast<long long>(k + 1)}),
                                   13006, RoundTo(d, 10.0), d >= 0.0,
                                   " \xC2\xB0"
                                   "C");
    };
    // A missing structure is treated as dry. This also protects the next test: with a null aufbau,
    // trocken is true and m_Lage is never read.
    const bool trocken = !aufbau || aufbau->m_Feuchte.GetValue() == 0;
    if (trocken || aufbau->m_Lage.GetValue() != 0) {
        for (int k = 0; k < abschnitte; ++k)
            if (shown(k))
                tempRow(k);
    } else {
        // A wet chimney inside the building: the top-most section, and below it the one
        // under the top attachment.
        int top = -1;
        // Searches from the top down and stops at the first section that has a result. With five
        // sections and none for the fifth, top becomes 3 and the row is numbered 4.
        for (int k = abschnitte - 1; k >= 0 && top < 0; --k)
            if (shown(k))
                top = k;
        if (top >= 0) {
            tempRow(top);
            if (aufbau->m_Aufsatz.GetValue() != 0)
                for (int k = top - 1; k >= 0; --k)
                    if (shown(k)) {
                        // This is the next section down that has a result, which need not be top -
                        // 1. The break limits the output to this one extra row.
                        tempRow(k);
                        break;
                    }
        }
    }
}

} // namespace

// mfFall holds one entry per calculation pass: entries 0 to 5 belong to the six blocks, entry 6 to
// the temperatures. An entry of -1 means the pass did not run; otherwise it is the index of the
// pass's statistics record. Without a result object the text is empty, without even the verdict
// boxes.
CString CSKopf::GetResultHtmlMultiFor(const int (&mfFall)[7]) {
    const CErgebnis_MF *mf = m_pErgebnisMF.get();
    if (!mf)
        return CString();
    const bool calculated = g_BerechnungAktuell != 0;
    bool druck = true, temperatur = true;
    if (calculated) {
        // Every listed code must hold for the pressure verdict; code 9 alone decides the
        // temperature verdict. After the first failure the remaining pressure codes are not
        // queried.
        for (int code : {0, 1, 2, 3, 4, 16, 17, 18})
            druck = druck && mf->CheckCondition(code);
        temperatur = mf->CheckCondition(9) != 0;
    }
    // a verdict that was never calculated must not look met: its box stays neutral
    auto cls = [&](bool ok) { return CString(!calculated ? "std" : ok ? "erfuellt" : "nichterfuellt"); };
    auto verdict = [&](bool ok) { return calculated ? LoadStringId(ok ? 10037 : 10038) : CString(); };
    CString html = FormatMessageText(LoadStringId(13001),
                                     {HtmlText(LoadStringId(10021)), HtmlText(LoadStringId(10033)),
                                      cls(druck), HtmlText(verdict(druck)), HtmlText(LoadStringId(10034)),
                                      cls(temperatur), HtmlText(verdict(temperatur))});
    if (!calculated) {
        html += "</table>";
        return html;
    }
    html += FormatMessageText(LoadStringId(13020), {});

    const CAufBauE *aufbau = HtmlHeadAufbau(m_pAufBauE);
    const bool ueberdruck = aufbau && aufbau->m_Druck.GetValue() != 0;
    const bool statistik = theApp.GetProfileInt("Global", "Statistik", 0) != 0;
    auto heading = [&](const CString &text) {
        html += FormatMessageText(LoadStringId(13002), {HtmlText(text)});
    };
    // Adds the three statistics rows for one record. It adds nothing when the switch is off or the
    // index has no record, so callers need not check either.
    auto statRows = [&](int index) {
        if (!statistik)
            return;
        const CErgebnisStat *st = mf->m_Statistik.GetAtOrNull(index);
        if (!st)
            return;
        html += FormatHtmlCell(LoadStringId(10971), 10972, st->m_nIterationen, -1, CString());
        html += FormatHtmlCell(CString(), 10973, st->m_bDinFlag ? 1.0 : 0.0, -1, CString());
        html += FormatHtmlCell(CString(), 10974, st->m_dLaenge, -1, " m");
    };

    struct Block {
        unsigned heading, headingUeber;
        // Occupancy table of the structure belonging to this block. A nonzero cell takes that
        // appliance out of the block.
        const CBelegTabelle CAufBauE::*ausgenommen;
        bool nurBerechnete; // value 0 > -1 only
        // Chooses the second row of an appliance: 0 gives the pressure margin, shown only without
        // overpressure; 1 gives the largest-draught margin, shown in both operations.
        int form;
        // True where each appliance has its own statistics record; false where one record covers
        // the block and is printed after its last appliance.
        bool statJeGeraet;
    };
    // The position in this table is also the matrix number and the index into mfFall, so entries
    // cannot be reordered on their own. The last two blocks share one exclusion table.
    static const Block kBlocks[6] = {
        {10067, 10067, &CAufBauE::m_TabVollAlle, false, 0, false},
        {10069, 10069, &CAufBauE::m_TabTeilAlle, false, 0, false},
        {10913, 10913, &CAufBauE::m_TabVollEinzel, false, 0, true},
        {10930, 10930, &CAufBauE::m_TabTeilEinzel, true, 0, true},
        {10931, 10943, &CAufBauE::m_TabMaxUnterdruck, true, 1, false},
        {10932, 10944, &CAufBauE::m_TabMaxUnterdruck, true, 1, false},
    };
    // Occupancy and appliance counts come from the structure, or from the result object if there
    // is none. The Inside test below covers a structure that names more cells than the matrix
    // holds.
    const int belegungen = aufbau ? aufbau->m_AnzBelegungen.GetValue() : mf->GetBelegungen();
    for (int e = 0; e < 6; ++e) {
        if (mfFall[e] == -1)
            continue;
        const Block &b = kBlocks[e];
        heading(LoadStringId(ueberdruck ? b.headingUeber : b.heading));
        const CErgebnisMatrix &m = mf->GetMatrix(e);
        // Statistics of a block with one record per appliance are read backwards from the pass's
        // index. With mfFall[e] = 7 the first three appliances listed use records 7, 6 and 5.
        // Appliances skipped by a continue consume no index.
        int stat = mfFall[e];
        for (int i = 0; i < belegungen; ++i) {
            const int anzahl = aufbau ? aufbau->GetAnzahl(i) : mf->GetBelegFst();
            for (int j = 0; j < anzahl; ++j) {
                if (!m.Inside(i, j))
                    continue;
                if (aufbau && (aufbau->*b.ausgenommen).Get(i, j) != 0)
                    continue;
                const CErgebnisZelle &z = m.Cell(i, j);
                // Written as a negation so that a value that is not a number is dropped too, along
                // with the -1 of a cell that was not calculated.
                if (b.nurBerechnete && !(z.m_dWert[0] > -1.0))
                    continue;
                const CString first = FormatMessageText(
                    LoadStringId(10912), {static_cast<long long>(i + 1), static_cast<long long>(j + 1)});
                if (!z.m_nLoesung) {
                    // the appliance's flow the case could not balance, and the flow it ended with
                    CString text = LoadStringId(10914);
                    // shown with the separator of the value texts beside them
                    if (z.m_dWert[0] > 0.0)
                        text += FormatMessageText(
                            CString(" (Abgasmassenstrom %s g/s, zuletzt berechnet %s g/s)"),
                            {ToShownDecimal(CString::Formatted("%.1f", z.m_dWert[0] * 1000.0)),
                             ToShownDecimal(CString::Formatted("%.1f", z.m_dWert[1] * 1000.0))});
                    // An unsolved cell gets one row whose text spans the symbol and value columns,
                    // and no margins, since its values are not a balanced result.
                    html +=
                        FormatMessageText("<tr><td>%s</td><td colspan=\"2\" class=\"NOKINFO\">%s</td></tr>",
                                          {HtmlText(first), HtmlText(text)});
                } else {
                    // The flows are stored in kg/s and shown in g/s: 0.0100 less 0.0102 gives -0.2
                    // g/s, not met. The verdict uses the unrounded difference, so a tiny shortfall
                    // can display as zero and still count as failed.
                    const double dm = z.m_dWert[1] - z.m_dWert[0];
                    html += FormatHtmlCell(first, 13019, RoundTo(dm * 1000.0, 100.0), dm >= 0.0, " g/s");
                    if (b.form == 0 && !ueberdruck) {
                        const double dp = z.m_dWert[2] - z.m_dWert[4];
                        html += FormatHtmlCell(CString(), 13005, RoundTo(dp, 100.0), dp >= 0.0, " Pa");
                    } else if (b.form == 1) {
                        // Here value 2 is what must stay below the limit in value 3: 40 against 35
                        // leaves 5 Pa and is met.
                        const double dp = z.m_dWert[3] - z.m_dWert[2];
                        html += FormatHtmlCell(CString(), ueberdruck ? 13022 : 13021, RoundTo(dp, 100.0),
                                               dp >= 0.0, " Pa");
                    }
                }
                if (b.statJeGeraet)
                    statRows(stat--);
            }
        }
        if (!b.statJeGeraet)
            statRows(mfFall[e]);
    }
    if (mf->m_DvgwPruefen) {
        heading(LoadStringId(10947));
        // Limit less calculated value, so a negative margin means the limit is exceeded. The
        // caption names the occupancy and appliance concerned, for example "(2.1)".
        const double d = mf->m_DvgwGrenze - mf->m_DvgwWert;
        html += FormatHtmlCell(LoadStringId(10216) +
                                   CString::Formatted(" (%d.%d)", mf->m_DvgwBelegung, mf->m_DvgwFeuerstaette),
                               13023, RoundTo(d, 100.0), d >= 0.0, " Pa");
    }

    // Temperatures per chimney section.
    heading(LoadStringId(10034));
    AppendSectionTemperatureRows(html, *mf, aufbau);
    statRows(mfFall[6]);
    html += "</table>";
    return html;
}

// ---------------------------------------------------------------- value lines

int CSKopf::GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex, int) {
    if (theApp.QueryDocInfo(DI_IS_MULTI).AsInt() != 0) {
        return GetValueLinesMultiFor(cookie, label, value, unit, caseIndex, m_MFFall);
    }
    return GetValueLinesSingle(cookie, label, value, unit, caseIndex);
}

// The position lives in m_MFLines, not in the cookie, which only tells the first call from later
// ones. Two listings therefore cannot run interleaved on one object. m_bMFErfuellt covers only the
// lines delivered so far, so it is final once the listing has returned 0.
int CSKopf::GetValueLinesMultiFor(int &cookie, CString &label, CString &value, CString &unit, int selector,
                                  const int (&mfFall)[7]) {
    label.Empty();
    value.Empty();
    unit.Empty();
    const CErgebnis_MF *mf = m_pErgebnisMF.get();
    // a record of no calculation (a new structure, or a project changed since) has nothing to
    // show: its empty cells would read as conditions met
    if (!mf || g_BerechnungAktuell == 0)
        return 0;
    if (cookie == 0) {
        m_MFLines = MFLineState{};
        // the lines show a failure where one shows; a record no run judged has met nothing
        m_bMFErfuellt = mf->Judged() ? 1 : 0;
        cookie = 1;
    }
    const CAufBauE *aufbau = HtmlHeadAufbau(m_pAufBauE);
    const bool ueberdruck = aufbau && aufbau->m_Druck.GetValue() != 0;
    const int belegungen = aufbau ? aufbau->m_AnzBelegungen.GetValue() : mf->GetBelegungen();
    auto anzahl = [&](int i) { return aufbau ? aufbau->GetAnzahl(i) : mf->GetBelegFst(); };
    // A negative margin puts "-" into the unit, which serves as the failure mark here, and clears
    // the overall flag. Nothing sets that flag again during a listing, so one failed line decides
    // it.
    auto mark = [&](double v) {
        if (v < 0.0) {
            unit = "-";
            m_bMFErfuellt = 0;
        }
    };

    if (selector == 5 || selector == 6) {
        const int abschnitte = mf->GetAbschnittAnzahl();
        auto leer = [&](int k) {
            const double t = mf->GetAbschnitt(k).m_dWert[0];
            return t == -999.0 || t == 0.0;
        };
        const bool nurOben =
            selector == 5 && aufbau && aufbau->m_Feuchte.GetValue() != 0 && aufbau->m_Lage.GetValue() == 0;
        // The row moves on before any test, so a section without a line is not visited again on
        // the next call.
        int k = m_MFLines.row++;
        if (nurOben) {
            // One line: the last section before the first one without a result.
            if (k > 0)
                return 0;
            int last = -1;
            // Counts up from the bottom and stops at the first gap: results in sections 0 to 2 and
            // none in 3 give last = 2, shown as section 3. If section 0 is already empty, the call
            // returns an empty step and the next one ends the listing.
            while (last + 1 < abschnitte && !leer(last + 1))
                ++last;
            if (last < 0)
                return 1;
            k = last;
        }
        if (k >= abschnitte)
            return 0;
        const CErgebnisAbschnitt &a = mf->GetAbschnitt(k);
        if (selector == 6) {
            // For this selector a zero in value 2 ends the listing, while an empty section under
            // selector 5 is only an empty step and later sections still follow.
            if (a.m_dWert[2] == 0.0)
                return 0;
            const double d = a.m_dWert[2] - a.m_dWert[3];
            label = FormatMessageText(LoadStringId(10313), {static_cast<long long>(k + 1), d});
            mark(d);
            return 1;
        }
        if (leer(k))
            return 1;
        const double d = a.m_dWert[0] - a.m_dWert[1];
        label = FormatMessageText(LoadStringId(10313), {static_cast<long long>(k + 1), d});
        mark(d);
        return 1;
    }

    if (selector == 7) {
        // one line: the second of the two slenderness values less the first
        if (m_MFLines.row++ > 0)
            return 0;
        const double d = mf->m_dZusatz2 - mf->m_dZusatz1;
        label = FormatMessageText(LoadStringId(10314), {d});
        mark(d);
        return 1;
    }

    int matrix = -1;
    bool druck = false;
    // Two selector ranges read the same four matrices: 0 to 3 give the mass-flow margin and 12 to
    // 15 the pressure margin. Selector 13, for example, is the pressure margin of matrix 1.
    if (selector >= 0 && selector <= 3) {
        matrix = selector;
    } else if (selector >= 12 && selector <= 15) {
        matrix = selector - 12;
        druck = true;
    } else {
        return 0;
    }
    // Matrices 2 to 4 exist only when their passes ran (the fourth follows the second's pass).
    static const int kGate[4] = {-1, 1, 2, 1};
    // Matrix 0 has no gate. An mfFall[1] of -1 closes matrices 1 and 3 together, so selectors 1,
    // 3, 13 and 15 deliver nothing.
    if (kGate[matrix] >= 0 && mfFall[kGate[matrix]] == -1)
        return 0;
    const CErgebnisMatrix &m = mf->GetMatrix(matrix);
    for (;;) {
        // References into the kept state: advancing them here is what lets the next call resume at
        // the following cell.
        int &i = m_MFLines.belegung, &j = m_MFLines.geraet;
        if (i >= belegungen)
            return 0;
        if (j >= anzahl(i)) {
            ++i;
            j = 0;
            continue;
        }
        // The appliance counter moves on before the tests, so each continue below goes to the next
        // cell instead of looping on the same one.
        const int ci = i, cj = j++;
        if (!m.Inside(ci, cj))
            continue;
        const CErgebnisZelle &z = m.Cell(ci, cj);
        if (matrix == 3 && z.m_dWert[0] == -1.0)
            continue;
        const double d = druck ? z.m_dWert[2] - z.m_dWert[4] : (z.m_dWert[1] - z.m_dWert[0]) * 1000.0;
        label = FormatMessageText(LoadStringId(10312),
                                  {static_cast<long long>(ci + 1), static_cast<long long>(cj + 1), d});
        // Where no margin can be given, the number is replaced by an asterisk and the line counts
        // as not met. Only the first six characters of the label survive, so the format of text
        // 10312 must keep the occupancy and appliance numbers within them.
        if (!z.m_nLoesung || (druck && ueberdruck)) {
            label = label.Left(6) + "   *  ";
            unit = "-";
            m_bMFErfuellt = 0;
        } else {
            mark(d);
        }
        return 1;
    }
}

// The group of condition lines (ten counter values each) of single occupancy: the code of
// the record it reads and the title its lines carry; 0 after the last group, -1 for a group
// that has no lines.
int CSKopf::ValueLineGroup(int group, const CAufBauE *aufbau, CString &title) const {
    // A nonzero fuel kind takes the short scheme with two groups, but only for a chimney without
    // secondary air; with it the four groups further down apply.
    const bool festBrennstoff = theApp.QueryDocInfo(DI_BRENNSTOFF_ART).AsInt() != 0 &&
                                !(aufbau && aufbau->m_Nebenluft.GetValue() != 0);
    // The fallback code is returned without checking that its record exists; ConditionValueLine
    // looks it up and skips the group if it is missing.
    auto pick = [&](int preferred, int fallback) {
        return FindErgebnis(preferred) != -1 ? preferred : fallback;
    };
    if (festBrennstoff) {
        if (group == 0)
            return pick(9, 1);
        if (group == 1) {
            title = LoadStringId(10299);
            return pick(10, 2);
        }
        // Groups 2 and 3 are passed over with -1 rather than 0, which would end the listing; group
        // 4 ends it.
        return group < 4 ? -1 : 0;
    }
    switch (group) {
    case 0:
        return pick(1, 65);
    case 1:
        title = LoadStringId(10299);
        return 2;
    case 2:
        title = theApp.QueryDocInfo(DI_SAUGER_AUS).AsInt() != 0 ? LoadStringId(10775) : LoadStringId(10298);
        title += LoadStringId(10300);
        return 9;
    case 3:
        title = LoadStringId(10299) + LoadStringId(10300);
        return 10;
    default:
        return 0;
    }
}

int CSKopf::GetValueLinesSingle(int &cookie, CString &label, CString &value, CString &unit, int selector) {
    // The label is also an input: "+" asks for the main result in place of the selector. It must
    // be read before the label is cleared.
    const bool plus = label == "+";
    label.Empty();
    value.Empty();
    unit.Empty();
    // After the very first line the counter, and so the cookie, is 0, the same value that starts a
    // listing. The running flag tells the two apart; without it the second call would deliver the
    // first line again and the listing would never end.
    const bool continues = m_bValueLinesRunning && cookie == m_nValueCounter;
    // Cleared up front so that each early return below also ends the run; it is set again only
    // when a step was delivered.
    m_bValueLinesRunning = false;
    if (GetInputStatus() != 1 || g_BerechnungAktuell == 0)
        return 0;
    int index = selector;
    // A fresh start sets the counter one short of its first step, because it is incremented below:
    // cookie 0 leads to step 0, the first condition line, and cookie -1 leads to step 100, the
    // first detail value.
    if (!continues)
        m_nValueCounter = cookie == 0 ? -1 : cookie == -1 ? 99 : cookie;
    if (plus) {
        index = MainResultIndex();
        m_nValueCounter = 10 * index + 10;
    }
    if (index < 0 || index >= m_Ergebnisse.GetSize())
        return 0;
    const CAufBauE *aufbau = HtmlHeadAufbau(m_pAufBauE);
    const bool ueberdruck = aufbau && aufbau->m_Druck.GetValue() == 1;
    ++m_nValueCounter;
    // Below 100 the counter walks the condition groups, which find their records by load code;
    // from 100 on it walks the detail values of the record at index. The conditions end at group
    // 4, so they do not run on into the details.
    const int more = m_nValueCounter < 100 ? ConditionValueLine(label, value, unit, aufbau, ueberdruck)
                                           : DetailValueLine(index, label, value, unit, aufbau, ueberdruck);
    cookie = m_nValueCounter;
    m_bValueLinesRunning = more != 0;
    return more;
}

int CSKopf::ConditionValueLine(CString &label, CString &value, CString &unit, const CAufBauE *aufbau,
                               bool ueberdruck) {
    const bool abluft = aufbau && aufbau->m_AbgasAbluft.GetValue() != 0;
    const CString pa = "Pa", grad = "\xC2\xB0"
                                    "C";
    int &n = m_nValueCounter;
    const int group = n / 10;
    CString title;
    const int code = ValueLineGroup(group, aufbau, title);
    if (code == 0)
        return 0;
    if (code == -1) {
        // Jumps to the group's last step: from 20 to 29, so the increment on the next call opens
        // group 3. n refers to the member, so the jump also reaches the caller's cookie.
        n = group * 10 + 9;
        return 1;
    }
    const int k = FindErgebnis(code);
    if (k == -1) {
        // A group without its record is skipped.
        n = group * 10 + 9;
        return 1;
    }
    if (k >= m_Ergebnisse.GetSize())
        return 0;
    CErgebnis &r = *m_Ergebnisse.GetAt(k);
    auto titled = [&](unsigned id) {
        CString text = LoadStringId(id);
        // The title follows an "@" after the label. Only the first line of a group calls this, and
        // the very first group stays untitled.
        if (n != 0)
            text += "@" + title;
        return text;
    };
    auto pressure = [&](double d) {
        // Rounding comes before the sign test, so -0.004 Pa becomes zero and does not count as a
        // failure. A real shortfall is also written into the record as a text, so listing the
        // lines changes the record.
        d = RoundTo(d, 100.0);
        value = ValueLineNumber(d);
        unit = pa;
        if (d < 0.0)
            r.m_Fkt_p = LoadStringId(253);
    };
    auto temperature = [&](double d) {
        d = RoundTo(d, 10.0);
        value = ValueLineNumber(d);
        unit = grad;
        if (d < 0.0)
            r.m_Fkt_t = LoadStringId(253);
    };
    switch (n % 10) {
    case 0:
        label = titled(ueberdruck ? 10291 : 10290);
        pressure(r.m_Pz - r.m_Pze);
        break;
    case 1:
        if (abluft || ueberdruck)
            break;
        // With two connecting pieces m_Pfv2 is added to m_PB before the comparison: m_Pz 20, m_PB
        // 3 and m_Pfv2 4 leave 13 Pa, where a single piece would leave 17.
        if (r.m_AnzVerb == 2) {
            label = LoadStringId(10297);
            pressure(r.m_Pz - (r.m_PB + r.m_Pfv2));
        } else {
            label = LoadStringId(10296);
            pressure(r.m_Pz - r.m_PB);
        }
        break;
    case 2:
        // The line needs three things: the largest-draught check switched on, this record being
        // the one judged, and a largest-draught record for it. Otherwise the step stays empty.
        if (theApp.QueryDocInfo(DI_MAX_UNTERDRUCK).AsInt() == 0 || !IsJudgedRecord(k) ||
            LargestDraughtRecordOf(k) == -1)
            break;
        // a line of its load case's box: a title here would open a box of its own, untitled
        // at full load and a second "Teillast" at part load
        // The margin the check was judged on, in both operations: positive where it holds.
        // Under overpressure the records keep P_Z = -P_ZO, so P_Ze - P_Z is P_ZOmin - P_ZOemin,
        // as the label says.
        label = LoadStringId(ueberdruck ? 10949 : 10948);
        pressure(r.m_PzeZusatz - r.m_PzZusatz);
        break;
    case 3:
        label = LoadStringId(10292);
        temperature(r.m_Tiob - r.m_Tg);
        break;
    case 4:
        if (r.m_Tirb == kHtmlKeinTirb)
            break;
        label = LoadStringId(10730);
        temperature(r.m_Tirb - r.m_Tg);
        break;
    case 5:
        break;
    default:
        // Step 6 skips the rest of the group, so a new line can take a free digit here without
        // moving the numbers of later groups.
        n = group * 10 + 9;
        break;
    }
    return 1;
}

// Steps 100 to 109 each stand for one value of the chosen record or of the structure's air data;
// step 110 ends the listing. A value that does not apply leaves an empty step, so the numbers of
// the others stay fixed.
int CSKopf::DetailValueLine(int index, CString &label, CString &value, CString &unit, const CAufBauE *aufbau,
                            bool ueberdruck) {
    const int n = m_nValueCounter;
    const CErgebnis &r = *m_Ergebnisse.GetAt(index);
    auto detail = [&](unsigned id, double v, double resolution, const char *u) {
        label = LoadStringId(id);
        value = ValueLineNumber(RoundTo(v, resolution));
        unit = u;
    };
    // The two minimum values are shown only while DI_MIN_GESCHW is 0, and the pressure one only
    // without overpressure.
    const bool mitMin = theApp.QueryDocInfo(DI_MIN_GESCHW).AsInt() == 0;
    switch (n) {
    case 100:
        detail(10302, r.m_Tiob, 10.0,
               "\xC2\xB0"
               "C");
        break;
    case 101:
        detail(10303, r.m_Tob, 10.0,
               "\xC2\xB0"
               "C");
        break;
    case 102:
        detail(10304, r.m_Tg, 10.0,
               "\xC2\xB0"
               "C");
        break;
    case 103:
        // Same sign rule as in the table: under overpressure the stored value is negated and a
        // different caption is used.
        detail(ueberdruck ? 10306 : 10305, ueberdruck ? -r.m_Pz : r.m_Pz, 100.0, "Pa");
        break;
    case 104:
        detail(ueberdruck ? 10308 : 10307, ueberdruck ? -r.m_Pze : r.m_Pze, 100.0, "Pa");
        break;
    case 105:
        detail(10311, r.m_PB, 100.0, "Pa");
        break;
    case 106:
        if (mitMin && !ueberdruck)
            detail(10309, r.m_Pzmin, 100.0, "Pa");
        break;
    case 107:
        if (mitMin)
            detail(10310, r.m_wmin, 100.0, "m/s");
        break;
    case 108:
        if (aufbau)
            detail(10673, aufbau->GetGrunddaten().GetAirPressure(), 100.0, "Pa");
        break;
    case 109:
        if (aufbau)
            detail(10674, aufbau->GetGrunddaten().GetAirDensity(), 1000.0, "kg/m\xC2\xB3");
        break;
    default:
        return 0;
    }
    return 1;
}
