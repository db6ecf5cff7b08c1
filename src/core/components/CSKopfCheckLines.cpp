// The chimney head's function check of multiple occupancy as lines of the printed results:
// mass flows and pressures of every appliance per operating case, the temperatures of the
// chimney sections, and the verdict.

#include <algorithm>

#include "components/CErgebnisMatrix.h"
#include "components/CSKopf.h"
#include "components/ComponentIntern.h"
#include "model/CAufBauE.h"
#include "model/CAusgabeZeile.h"
#include "model/ModelDocument.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/SafeFormat.h"

namespace {

// The head's own make-up goes before the document's. The result can be null, so callers test it
// and fall back to the sizes kept in the result record.
const CAufBauE *HeadAufbau(const CAufBauE *own) {
    return own ? own : theApp.QueryDocInfo(DI_AUFBAU).As<CAufBauE>();
}

} // namespace

void CSKopf::PrintFields(int &counter, int, CAusgabeListe &lines) {
    if (theApp.QueryDocInfo(DI_IS_MULTI).AsInt() == 0)
        return;
    // The test for multiple occupancy sits only in this method; PrintFieldsMultiFor itself just
    // needs a result record and takes the case indices from its caller.
    PrintFieldsMultiFor(counter, lines, m_MFFall);
}

// The counter comes by value, so the caller's line number does not move here. verdict is only ever
// cleared, never set, which lets one flag collect the outcome of several matrices.
int CSKopf::AddMatrixLines(int counter, CAusgabeListe &lines, int matrix, unsigned titleId, bool &verdict,
                           bool pressureRows, int form) {
    const CErgebnis_MF *mf = m_pErgebnisMF.get();
    if (!mf)
        return 0;
    const CAufBauE *aufbau = HeadAufbau(m_pAufBauE);
    const bool ueberdruck = aufbau && aufbau->m_Druck.GetValue() != 0;
    const int id1 = GetId1(), id2 = GetId2();
    auto row = [&](int kind, const CString &label) -> CAusgabeZeile & {
        CAusgabeZeile &z = AddAusgabeZeile(lines, counter, id1, id2, kind);
        z.m_Bezeichnung = label;
        return z;
    };
    row(AZ_INFO, " ").m_Wert1 = LoadStringId(titleId);
    const CErgebnisMatrix &m = mf->GetMatrix(matrix);
    // Matrix 0 decides for every matrix whether a pressure row can show numbers.
    const CErgebnisMatrix &first = mf->GetMatrix(0);
    const CString ja = LoadStringId(252), nein = LoadStringId(253);
    int complete = 1;
    const int belegungen = aufbau ? aufbau->GetBelegungen() : mf->GetBelegungen();
    for (int i = 0; i < belegungen; ++i) {
        const int anzahl = aufbau ? aufbau->GetAnzahl(i) : mf->GetBelegFst();
        // An occupancy without appliances ends the listing; those after it are not visited.
        if (anzahl == 0)
            break;
        for (int j = 0; j < anzahl; ++j) {
            if (!m.Inside(i, j))
                continue;
            const CErgebnisZelle &z = m.Cell(i, j);
            // A negative first value takes the cell out of the listing. Such a cell touches
            // neither verdict nor complete.
            if (z.m_dWert[0] < 0.0)
                continue;
            CAusgabeZeile &l = row(AZ_WERT, LoadStringId(10216) + CString::Formatted(" %d.%d", i + 1, j + 1));
            l.m_Einheit = "g/s";
            // Kilograms become grams per second. With 0.012 required and 0.0135 reached the row
            // shows 13.5, 12 and 1.5 and passes; with 0.011 reached the difference is -1 and the
            // verdict falls. A difference of exactly 0 passes.
            const double d = (z.m_dWert[1] - z.m_dWert[0]) * 1000.0;
            l.m_Wert2 = Trimmed(z.m_dWert[0] * 1000.0);
            if (z.m_nLoesung) {
                l.m_Wert1 = Trimmed(z.m_dWert[1] * 1000.0);
                l.m_Wert3 = Trimmed(d);
                l.m_Wert4 = d < 0.0 ? nein : ja;
                if (d < 0.0)
                    verdict = false;
            } else {
                // An unsolved cell clears complete as well as the verdict, whereas a shortfall in
                // a solved cell clears the verdict alone.
                l.m_Wert1 = "-";
                l.m_Wert3 = "-";
                l.m_Wert4 = "*";
                verdict = false;
                complete = 0;
            }
            if (!pressureRows)
                continue;
            CAusgabeZeile &p = row(AZ_WERT, CString());
            p.m_Einheit = "Pa";
            // Inside is asked first because the place may lie outside matrix 0. The dashes written
            // here leave verdict and complete as they are.
            if (!(first.Inside(i, j) && first.Cell(i, j).m_nLoesung)) {
                p.m_Wert1 = p.m_Wert2 = p.m_Wert3 = "-";
                p.m_Wert4 = "*";
                continue;
            }
            double a = 0.0, b = 0.0, diff = 0.0;
            // In all three branches the third column is the first minus the second. In the other
            // form, values 5 at [2] and 8 at [3] read 8, 5 and 3 without overpressure, and -5, -8
            // and 3 with it: the signs and columns change, the difference does not.
            if (form == 0) {
                a = z.m_dWert[2];
                b = z.m_dWert[4];
                diff = a - b;
            } else if (ueberdruck) {
                a = -z.m_dWert[2];
                b = -z.m_dWert[3];
                diff = z.m_dWert[3] - z.m_dWert[2];
            } else {
                a = z.m_dWert[3];
                b = z.m_dWert[2];
                diff = a - b;
            }
            p.m_Wert1 = Trimmed(a);
            p.m_Wert2 = Trimmed(b);
            p.m_Wert3 = Trimmed(diff);
            p.m_Wert4 = diff < 0.0 ? nein : ja;
            if (diff < 0.0)
                verdict = false;
        }
    }
    return complete;
}

void CSKopf::PrintFieldsMultiFor(int &counter, CAusgabeListe &lines, const int (&mfFall)[7]) {
    const CErgebnis_MF *mf = m_pErgebnisMF.get();
    if (!mf)
        return;
    // Raised once for the whole block, and only after the null test, so a head without a record
    // uses up no line number.
    ++counter;
    const CAufBauE *aufbau = HeadAufbau(m_pAufBauE);
    const bool ueberdruck = aufbau && aufbau->m_Druck.GetValue() != 0;
    const int id1 = GetId1(), id2 = GetId2();
    auto row = [&](int kind, const CString &label) -> CAusgabeZeile & {
        CAusgabeZeile &z = AddAusgabeZeile(lines, counter, id1, id2, kind);
        z.m_Bezeichnung = label;
        return z;
    };
    // Fills the columns from 1 upwards in list order; an empty string keeps its column blank and
    // moves the following texts one to the right.
    auto texts = [&](int kind, std::initializer_list<CString> t) -> CAusgabeZeile & {
        CAusgabeZeile &z = row(kind, CString());
        int n = 1;
        for (const CString &s : t)
            z.Text(n++) = s;
        return z;
    };
    const CString ja = LoadStringId(252), nein = LoadStringId(253);

    // 1, 2. headings
    row(AZ_WERT, LoadStringId(10021));
    texts(AZ_WERT, {LoadStringId(10033), LoadStringId(10315), LoadStringId(10316), LoadStringId(10317),
                    LoadStringId(10037)});
    // These headings belong to the pressure rows, which the first four matrices get only without
    // overpressure.
    if (!ueberdruck)
        texts(AZ_WERT, {LoadStringId(10320), LoadStringId(10321), LoadStringId(10322), LoadStringId(10323)});

    // 3. the matrices of the passes that ran
    bool druck = true;
    bool complete = true;
    static const unsigned kTitles[4] = {10077, 10078, 10318, 10319};
    // The index picks the matrix, its title and its entry in mfFall alike. The call stands before
    // the && so that a matrix is still printed when an earlier one was incomplete.
    for (int e = 0; e < 4; ++e)
        if (mfFall[e] != -1)
            complete = AddMatrixLines(counter, lines, e, kTitles[e], druck, !ueberdruck, 0) && complete;
    // Passes 4 and 5 bring headings of their own and list pressure rows in either pressure mode,
    // in the other column form. The last entry of mfFall is not printed.
    for (int e = 4; e < 6; ++e) {
        if (mfFall[e] == -1)
            continue;
        texts(AZ_WERT, {LoadStringId(ueberdruck ? 10936 : 10935), LoadStringId(10315), LoadStringId(10316),
                        LoadStringId(10317)});
        texts(AZ_WERT, {CString(), LoadStringId(ueberdruck ? 10938 : 10937),
                        LoadStringId(ueberdruck ? 10940 : 10939)});
        complete = AddMatrixLines(counter, lines, e, e == 4 ? 10077 : 10078, druck, true, 1) && complete;
    }

    // 4. temperatures per chimney section
    CString temperatur = ja;
    const int belegungen = aufbau ? aufbau->m_AnzBelegungen.GetValue() : mf->GetBelegungen();
    // One section per occupancy, plus the further chimney sections and one for a top piece: 3 + 1
    // + 1 gives 5. If the record holds only 4, the limit below keeps the loop within it.
    int abschnitte = belegungen + (aufbau ? aufbau->m_AbsSchorn.GetValue() : 0) +
                     (aufbau && aufbau->m_Aufsatz.GetValue() != 0 ? 1 : 0);
    abschnitte = std::min(abschnitte, mf->GetAbschnittAnzahl());
    bool entfaellt = false;
    // -999.0 is a marker and no temperature, hence the exact comparison. One marked section among
    // the occupancies is enough to replace the whole table by a text.
    for (int k = 0; k < belegungen && k < mf->GetAbschnittAnzahl(); ++k)
        entfaellt = entfaellt || mf->GetAbschnitt(k).m_dWert[0] == -999.0;
    if (entfaellt) {
        temperatur = LoadStringId(10301);
    } else {
        texts(AZ_WERT, {LoadStringId(10034), LoadStringId(10324), LoadStringId(10325), LoadStringId(10326)});
        for (int k = 0; k < abschnitte; ++k) {
            const CErgebnisAbschnitt &a = mf->GetAbschnitt(k);
            // A section fails when its first temperature lies below the second: 52 against 55
            // gives -3. One failure settles the answer, as no later section sets it back.
            const double d = a.m_dWert[0] - a.m_dWert[1];
            CAusgabeZeile &z =
                row(AZ_WERT, FormatMessageText(LoadStringId(10327), {static_cast<long long>(k + 1)}));
            // The two bytes are the degree sign in UTF-8. The literal is split because the C would
            // otherwise be read as a further digit of the hex escape.
            z.m_Einheit = "\xC2\xB0"
                          "C";
            z.m_Wert1 = Trimmed(a.m_dWert[0]);
            z.m_Wert2 = Trimmed(a.m_dWert[1]);
            z.m_Wert3 = Trimmed(d);
            z.m_Wert4 = d < 0.0 ? nein : ja;
            if (d < 0.0)
                temperatur = nein;
        }
    }

    // A case without a solution verifies nothing: while one is left, neither condition reads
    // as met, however the rows listed above compare.
    if (!mf->EveryCaseSolved()) {
        druck = false;
        // Only a yes is turned into a no; the text for a check that does not apply stays.
        if (temperatur == ja)
            temperatur = nein;
    }

    // 5. the verdict
    row(AZ_WERT, " ");
    row(AZ_INFO, " ").m_Wert1 = LoadStringId(10271);
    // The row asks whether the condition is met and answers it: "nein" beside an "erfüllt" in
    // the unit column read as a contradiction on the signed page. A check that does not apply
    // says so.
    const CString erfuelltText = LoadStringId(10037);
    row(AZ_WERT, LoadStringId(10033) + " " + erfuelltText).m_Wert1 = druck ? ja : nein;
    if (temperatur == ja || temperatur == nein)
        row(AZ_WERT, LoadStringId(10034) + " " + erfuelltText).m_Wert1 = temperatur;
    else
        row(AZ_WERT, LoadStringId(10034)).m_Wert1 = temperatur;
    row(AZ_WERT, " ");
    // A temperature check that does not apply does not stand in the way: only a no counts against
    // the result.
    const bool erfuellt = druck && temperatur != nein;
    unsigned fazit = 0;
    // This case comes first and has one closing text, whatever the checks gave; the other two
    // choose theirs by the result.
    if (aufbau && !aufbau->IsOccupancyEmpty())
        fazit = 10970;
    else if (theApp.QueryDocInfo(DI_WRZ_UEBERDRUCK).AsInt() != 0)
        fazit = erfuellt ? 10831 : 10832;
    else
        fazit = erfuellt ? 10272 : 10273;
    row(AZ_INFO3, LoadStringId(fazit));
    // the fan vouches for the installation only where the run with it solved every case: a
    // fan that cannot deliver the requirement has left them unsolved
    if (theApp.QueryDocInfo(DI_SAUGER_AUS).AsInt() != 0 && complete)
        row(AZ_INFO3, LoadStringId(10556));
    // complete speaks for the cells listed above, so the note can be absent although
    // EveryCaseSolved has turned the verdict down.
    if (!complete) {
        row(AZ_WERT, " ");
        row(AZ_UNTERTITEL, LoadStringId(10420));
    }
    row(AZ_WERT, " ");
}
