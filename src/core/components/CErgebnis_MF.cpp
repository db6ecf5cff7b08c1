#include "components/CErgebnis_MF.h"

#include <algorithm>
#include <cstdint>

#include "model/CAufBauE.h"
#include "platform/mfc/CArchive.h"
#include "resources/StringTable.h"
#include "values/DecimalSeparator.h"
#include "values/SafeFormat.h"

namespace {

// A condition x >= y holds when x - y is not below 0. A value that is not a number (a
// damaged file) never holds.
bool Holds(double x, double y) {
    return x - y >= 0.0;
}

// The calculation writes only the low byte of a solution flag.
bool HasSolution(const CErgebnisZelle &z) {
    return (z.m_nLoesung & 0xFF) != 0;
}

// A cell is checked when the make-up's calculation mode of the named table is "Norm" (0);
// without a make-up every cell is.
bool Released(const CAufBauE *aufbau, CBelegTabelle CAufBauE::*table, int i, int j) {
    return !aufbau || (aufbau->*table).Get(i, j) == 0;
}

// The mass flow the calculation allows is at least the appliance's (values 1 and 0).
bool MassFlowHolds(const CErgebnisZelle &z) {
    return Holds(z.m_dWert[1], z.m_dWert[0]);
}
// The draught at the appliance is at least the required pressure (values 2 and 4).
bool DraughtHolds(const CErgebnisZelle &z) {
    return Holds(z.m_dWert[2], z.m_dWert[4]);
}
// Largest negative pressure: mass flows, and the permitted value 3 against value 2. A cell
// whose value 0 is -1 was not calculated in that case and is not checked; a value 0 that is
// no number is checked, and fails.
bool LimitHolds(const CErgebnisZelle &z) {
    return z.m_dWert[0] <= -1.0 || (MassFlowHolds(z) && Holds(z.m_dWert[3], z.m_dWert[2]));
}

int ClampDimension(int n) {
    return std::clamp(n, 0, CAufBauE::kMaxDimension);
}

// Reads or writes 32-bit ints and doubles in place.
class FieldIo {
public:
    explicit FieldIo(CArchive &ar) : m_ar(ar), m_load(ar.IsLoading()) {}
    void D(double &v) {
        if (m_load)
            m_ar >> v;
        else
            m_ar << v;
    }
    void I(int &v) {
        if (m_load) {
            int32_t t = 0;
            m_ar >> t;
            v = t;
        } else {
            m_ar << static_cast<int32_t>(v);
        }
    }
    // Items of old files that are read and thrown away.
    void SkipDoubles(int n) {
        double d = 0.0;
        for (int i = 0; i < n; ++i)
            m_ar >> d;
    }
    void SkipInts(int n) {
        int32_t t = 0;
        for (int i = 0; i < n; ++i)
            m_ar >> t;
    }

private:
    CArchive &m_ar;
    bool m_load;
};

} // namespace

CErgebnis_MF::CErgebnis_MF(const CAufBauE &aufbau)
    : m_nRows(ClampDimension(aufbau.GetBelegungen())), m_nCols(ClampDimension(aufbau.GetBelegFst())),
      m_pAufBauE(&aufbau) {
    InitArrays();
}

CErgebnis_MF::CErgebnis_MF(int rows, int cols)
    : m_nRows(ClampDimension(rows)), m_nCols(ClampDimension(cols)) {
    InitArrays();
}

CErgebnis_MF::CErgebnis_MF(const CErgebnis_MF &other)
    : CObject(), m_nRows(other.m_nRows), m_nCols(other.m_nCols), m_pAufBauE(other.m_pAufBauE) {
    InitArrays();
    CopyFrom(other);
}

CErgebnis_MF::~CErgebnis_MF() {
    m_Statistik.DeleteAllObjects();
    for (int n = 0; n < MX_ANZAHL; ++n)
        GetMatrix(n).FreeRecordBuffer();
}

CErgebnisMatrix &CErgebnis_MF::GetMatrix(int n) {
    return const_cast<CErgebnisMatrix &>(static_cast<const CErgebnis_MF *>(this)->GetMatrix(n));
}

const CErgebnisMatrix &CErgebnis_MF::GetMatrix(int n) const {
    switch (n) {
    case MX_ALLE_VOLL:
        return m_DruckAlleVoll;
    case MX_ALLE_TEIL:
        return m_DruckAlleTeil;
    case MX_EINZEL_VOLL:
        return m_DruckEinzelVoll;
    case MX_EINZEL_TEIL:
        return m_DruckEinzelTeil;
    case MX_GRENZ_VOLL:
        return m_DruckGrenzVoll;
    default:
        return m_DruckGrenzTeil;
    }
}

void CErgebnis_MF::InitArrays() {
    // a new matrix already holds cells with all values 0 and the solution flag 1
    const CErgebnisMatrix leer(m_nRows, m_nCols);
    for (int n = 0; n < MX_ANZAHL; ++n)
        GetMatrix(n).Assign(leer);
    m_pAbschnitte = std::make_unique<CErgebnisAbschnitt[]>(static_cast<size_t>(GetAbschnittAnzahl()));
    m_dZusatz1 = m_dZusatz2 = m_dZusatz3 = 0.0;
    m_DvgwWert = m_DvgwGrenze = 0.0;
    m_DvgwBelegung = m_DvgwFeuerstaette = m_DvgwPruefen = 0;
    m_nReserve = 0;
    std::fill(std::begin(m_dReserve), std::end(m_dReserve), 0.0);
    m_bGehalten = false;
}

CErgebnis_MF &CErgebnis_MF::CopyFrom(const CErgebnis_MF &other) {
    if (this == &other)
        return *this;
    const int rows = std::min(m_nRows, other.m_nRows);
    const int cols = std::min(m_nCols, other.m_nCols);
    for (int n = 0; n < MX_ANZAHL; ++n)
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                GetMatrix(n).Cell(i, j) = other.GetMatrix(n).Cell(i, j);
    const int sections = std::min(GetAbschnittAnzahl(), other.GetAbschnittAnzahl());
    std::copy_n(other.m_pAbschnitte.get(), sections, m_pAbschnitte.get());
    m_dZusatz1 = other.m_dZusatz1;
    m_dZusatz2 = other.m_dZusatz2;
    m_dZusatz3 = other.m_dZusatz3;
    m_DvgwWert = other.m_DvgwWert;
    m_DvgwGrenze = other.m_DvgwGrenze;
    m_DvgwBelegung = other.m_DvgwBelegung;
    m_DvgwFeuerstaette = other.m_DvgwFeuerstaette;
    m_DvgwPruefen = other.m_DvgwPruefen;
    m_nReserve = other.m_nReserve;
    std::copy(std::begin(other.m_dReserve), std::end(other.m_dReserve), std::begin(m_dReserve));
    m_Hinweis = other.m_Hinweis;
    // the flags held back come with the cells; a record of other sizes cannot take all of
    // them, and its cells stay without a solution
    m_bGehalten = other.m_bGehalten && m_nRows == other.m_nRows && m_nCols == other.m_nCols;
    m_HinweisGehalten = other.m_HinweisGehalten;
    m_Statistik.DeleteAllObjects();
    for (const auto &stat : other.m_Statistik)
        m_Statistik.Add(std::make_unique<CErgebnisStat>(*stat));
    return *this;
}

// ------------------------------------------------------------------ file record

void CErgebnis_MF::SerializeCells(CArchive &ar, int version, bool load) {
    FieldIo io(ar);
    // files before version 13 hold three columns per row whatever A is; columns this record
    // does not have are read into a scratch cell and dropped
    const int columns = load && version < 13 ? 3 : m_nCols;
    for (int i = 0; i < m_nRows; ++i) {
        for (int j = 0; j < columns; ++j) {
            CErgebnisZelle scratch[MX_ANZAHL];
            CErgebnisZelle *z[MX_ANZAHL];
            for (int n = 0; n < MX_ANZAHL; ++n)
                z[n] = j < m_nCols ? &GetMatrix(n).Cell(i, j) : &scratch[n];
            for (int n : {0, 1})
                for (int v = 0; v < 4; ++v)
                    io.D(z[n]->m_dWert[v]);
            if (version >= 12) {
                io.D(z[0]->m_dWert[4]);
                io.D(z[1]->m_dWert[4]);
                for (int n : {2, 3})
                    for (int v = 0; v < 4; ++v)
                        io.D(z[n]->m_dWert[v]);
                io.D(z[2]->m_dWert[4]);
                io.D(z[3]->m_dWert[4]);
            }
            if (version >= 22)
                for (int n : {0, 2, 1, 3})
                    io.I(z[n]->m_nLoesung);
            if (version >= 98) {
                for (int n : {4, 5}) {
                    for (int v = 0; v < 5; ++v)
                        io.D(z[n]->m_dWert[v]);
                    // value 4 a second time: the same number on both places
                    io.D(z[n]->m_dWert[4]);
                    io.I(z[n]->m_nLoesung);
                }
            }
        }
    }
}

void CErgebnis_MF::Serialize(CArchive &ar) {
    const bool load = ar.IsLoading();
    const int version = load ? ar.GetDateiVersion() : CArchive::kCurrentVersion;
    const bool alt = load && version < 12; // items that only old files hold
    FieldIo io(ar);

    SerializeCells(ar, version, load);
    if (load)
        m_bGehalten = false;
    for (int k = 0; k < GetAbschnittAnzahl(); ++k) {
        CErgebnisAbschnitt &a = GetAbschnitt(k);
        if (alt)
            io.SkipDoubles(2);
        for (int v = 0; v < 4; ++v)
            io.D(a.m_dWert[v]);
        if (version >= 22)
            io.I(a.m_nGeschrieben);
    }
    if (alt)
        io.SkipDoubles(8);
    io.D(m_dZusatz1);
    io.D(m_dZusatz2);
    if (alt)
        io.SkipInts(4);
    io.D(m_dZusatz3);
    if (version >= 104) {
        io.I(m_DvgwPruefen);
        io.D(m_DvgwWert);
        io.D(m_DvgwGrenze);
        io.I(m_DvgwBelegung);
        io.I(m_DvgwFeuerstaette);
    }
    if (version >= 107) {
        for (int k = 0; k < GetAbschnittAnzahl(); ++k) {
            io.D(GetAbschnitt(k).m_dWert[4]);
            io.D(GetAbschnitt(k).m_dWert[5]);
        }
    }
    if (version < 116)
        return;
    if (!load) {
        ar << static_cast<int32_t>(m_Statistik.GetSize());
        for (const auto &stat : m_Statistik)
            stat->Serialize(ar);
        return;
    }
    int32_t n = 0;
    ar >> n;
    // the count is checked against what the file still holds before anything is allocated
    if (n < 0 || static_cast<uint64_t>(n) * CErgebnisStat::kRecordSize > ar.GetRemaining())
        ar.ThrowError(CArchiveException::badLength, "statistics count out of range");
    m_Statistik.DeleteAllObjects();
    for (int32_t s = 0; s < n; ++s) {
        auto stat = std::make_unique<CErgebnisStat>();
        stat->Serialize(ar);
        m_Statistik.Add(std::move(stat));
    }
}

// ------------------------------------------------------------------ condition checks

template <class F> bool CErgebnis_MF::AllAppliances(F &&holds) const {
    const int rows = m_pAufBauE ? std::min(m_nRows, m_pAufBauE->GetBelegungen()) : m_nRows;
    for (int i = 0; i < rows; ++i) {
        const int count = m_pAufBauE ? std::min(m_nCols, m_pAufBauE->GetAnzahl(i)) : m_nCols;
        for (int j = 0; j < count; ++j)
            if (!holds(i, j))
                return false;
    }
    return true;
}

bool CErgebnis_MF::IsUeberdruck() const {
    return m_pAufBauE && m_pAufBauE->m_Druck.GetValue() != 0;
}

bool CErgebnis_MF::SectionsHold() const {
    if (!m_pAbschnitte)
        return true;
    for (int k = 0; k < GetAbschnittAnzahl(); ++k) {
        const double *w = GetAbschnitt(k).m_dWert;
        if (!Holds(w[0], w[1]) || !Holds(w[4], w[5]))
            return false;
    }
    return true;
}

int CErgebnis_MF::CheckMatrixConditions(int type) const {
    // (type 9 asks EveryCaseSolved, which asks the same)
    if (type == 8 && !Judged())
        return 0;
    if (type == 8) {
        const bool unterdruck = !IsUeberdruck();
        const bool cells = AllAppliances([&](int i, int j) {
            for (int n = MX_ALLE_VOLL; n <= MX_EINZEL_TEIL; ++n) {
                const CErgebnisZelle &z = GetMatrix(n).Cell(i, j);
                if (!MassFlowHolds(z) || (unterdruck && !DraughtHolds(z)) || !HasSolution(z))
                    return false;
            }
            return true;
        });
        if (!cells)
            return 0;
        return m_DvgwPruefen == 0 || Holds(m_DvgwGrenze, m_DvgwWert) ? 1 : 0;
    }
    // the sections' temperatures of a case without a solution were never found
    if (type == 9)
        return EveryCaseSolved() && SectionsHold() ? 1 : 0;
    return 1;
}

bool CErgebnis_MF::Judged() const {
    static CBelegTabelle CAufBauE::*const kTables[] = {&CAufBauE::m_TabVollAlle, &CAufBauE::m_TabTeilAlle,
                                                       &CAufBauE::m_TabVollEinzel,
                                                       &CAufBauE::m_TabTeilEinzel};
    // an appliance always gives a flue-gas flow; -1 marks a case not calculated
    auto calculated = [](const CErgebnisZelle &z) { return z.m_dWert[0] != 0.0 && !(z.m_dWert[0] <= -1.0); };
    bool any = false;
    // the occupancies the make-up has now: the counts of rows beyond them are no appliances
    const int belegungen = m_pAufBauE ? m_pAufBauE->m_AnzBelegungen.GetValue() : m_nRows;
    const bool each = AllAppliances([&](int i, int j) {
        if (i >= belegungen)
            return true;
        for (int n = MX_ALLE_VOLL; n <= MX_EINZEL_TEIL; ++n)
            any = any || (Released(m_pAufBauE, kTables[n], i, j) && calculated(GetMatrix(n).Cell(i, j)));
        // every run has the case of all appliances at full load
        return !Released(m_pAufBauE, kTables[MX_ALLE_VOLL], i, j) ||
               calculated(GetMatrix(MX_ALLE_VOLL).Cell(i, j));
    });
    return each && any;
}

bool CErgebnis_MF::EveryCaseSolved() const {
    if (!Judged())
        return false;
    return AllAppliances([&](int i, int j) {
        for (int n = MX_ALLE_VOLL; n <= MX_EINZEL_TEIL; ++n) {
            const CErgebnisZelle &z = GetMatrix(n).Cell(i, j);
            if (n == MX_EINZEL_TEIL && !(z.m_dWert[0] > -1.0))
                continue;
            if (!HasSolution(z))
                return false;
        }
        return true;
    });
}

int CErgebnis_MF::CheckCondition(int code) const {
    // a verdict over values no solution gave would read "erfüllt" for numbers never found
    if (!EveryCaseSolved())
        return 0;
    const CAufBauE *a = m_pAufBauE;
    // the matrices with the table that releases their cells
    struct Gate {
        const CErgebnisMatrix *matrix;
        CBelegTabelle CAufBauE::*table;
    };
    const Gate alle[] = {{&m_DruckAlleVoll, &CAufBauE::m_TabVollAlle},
                         {&m_DruckAlleTeil, &CAufBauE::m_TabTeilAlle}};
    const Gate einzel[] = {{&m_DruckEinzelVoll, &CAufBauE::m_TabVollEinzel},
                           {&m_DruckEinzelTeil, &CAufBauE::m_TabTeilEinzel}};
    auto check = [&](std::initializer_list<Gate> gates, bool (*holds)(const CErgebnisZelle &)) {
        return AllAppliances([&](int i, int j) {
            for (const Gate &g : gates)
                if (Released(a, g.table, i, j) && !holds(g.matrix->Cell(i, j)))
                    return false;
            return true;
        })
                   ? 1
                   : 0;
    };
    switch (code) {
    case 0:
        return check({alle[0], alle[1]}, MassFlowHolds);
    case 2:
        return check({einzel[0], einzel[1]}, MassFlowHolds);
    case 4:
        if (IsUeberdruck())
            return 1;
        return check({alle[0], alle[1], einzel[0], einzel[1]}, DraughtHolds);
    case 9:
        return SectionsHold() ? 1 : 0;
    case 16:
        return check({{&m_DruckGrenzVoll, &CAufBauE::m_TabMaxUnterdruck}}, LimitHolds);
    case 17:
        return check({{&m_DruckGrenzTeil, &CAufBauE::m_TabMaxUnterdruck}}, LimitHolds);
    case 18:
        return m_DvgwPruefen == 0 || Holds(m_DvgwGrenze, m_DvgwWert) ? 1 : 0;
    default:
        return 1;
    }
}

void CErgebnis_MF::HoldSolutions(const CString &remark) {
    const bool first = !m_bGehalten;
    for (int n = MX_ALLE_VOLL; n <= MX_EINZEL_TEIL; ++n)
        for (int i = 0; i < m_nRows; ++i)
            for (int j = 0; j < m_nCols; ++j)
                if (GetMatrix(n).Inside(i, j)) {
                    CErgebnisZelle &z = GetMatrix(n).Cell(i, j);
                    if (first)
                        z.m_nGehalten = z.m_nLoesung;
                    z.m_nLoesung = 0;
                }
    if (first)
        m_HinweisGehalten = m_Hinweis;
    m_Hinweis = remark;
    m_bGehalten = true;
}

void CErgebnis_MF::ReleaseSolutions() {
    if (!m_bGehalten)
        return;
    for (int n = MX_ALLE_VOLL; n <= MX_EINZEL_TEIL; ++n)
        for (int i = 0; i < m_nRows; ++i)
            for (int j = 0; j < m_nCols; ++j)
                if (GetMatrix(n).Inside(i, j))
                    GetMatrix(n).Cell(i, j).m_nLoesung = GetMatrix(n).Cell(i, j).m_nGehalten;
    m_Hinweis = m_HinweisGehalten;
    m_bGehalten = false;
}

int CErgebnis_MF::AllConditionsMet() const {
    return CheckMatrixConditions(8) != 0 && CheckMatrixConditions(9) != 0 ? 1 : 0;
}

CString CErgebnis_MF::DescribeFailedCondition() const {
    const bool unterdruck = !IsUeberdruck();
    CString text;
    AllAppliances([&](int i, int j) {
        for (int n = MX_ALLE_VOLL; n <= MX_EINZEL_TEIL; ++n) {
            const CErgebnisZelle &z = GetMatrix(n).Cell(i, j);
            if (MassFlowHolds(z) && (!unterdruck || DraughtHolds(z)) && HasSolution(z))
                continue;
            static const char *const kStates[] = {
                "alle Feuerstätten bei max. Leistung", "alle Feuerstätten bei min. Leistung",
                "Feuerstätte allein bei max. Leistung", "Feuerstätte allein bei min. Leistung"};
            text = FormatMessageText(
                CString("Druckbedingung für Feuerstätte %d.%d (%s)"),
                {static_cast<long long>(i + 1), static_cast<long long>(j + 1), CString(kStates[n])});
            if (!HasSolution(z))
                text += ": " + LoadStringId(10914);
            return false;
        }
        return true;
    });
    if (!text.IsEmpty())
        return text;
    if (m_DvgwPruefen != 0 && !Holds(m_DvgwGrenze, m_DvgwWert))
        return FormatMessageText(
            LoadStringId(10947) + CString(", Feuerstätte %d.%d"),
            {static_cast<long long>(m_DvgwBelegung), static_cast<long long>(m_DvgwFeuerstaette)});
    if (m_pAbschnitte)
        for (int k = 0; k < GetAbschnittAnzahl(); ++k) {
            const double *w = GetAbschnitt(k).m_dWert;
            if (!Holds(w[0], w[1]) || !Holds(w[4], w[5]))
                return FormatMessageText(CString("Temperaturbedingung im Abschnitt %d"),
                                         {static_cast<long long>(k + 1)});
        }
    return CString();
}

CString CErgebnis_MF::NoPassingSizeMessage(const CString &size, const CString &condition, bool enteredBack) {
    // the size's numbers with the separator of the value texts (its only points are decimal ones)
    CString shownSize;
    for (char c : size.view())
        shownSize += c == '.' ? GetDecimalSeparator() : CString(c);
    return FormatMessageText(CString("Die Optimierung hat keinen Querschnitt gefunden, der alle Bedingungen "
                                     "erfüllt%s.\nBeim größten untersuchten Querschnitt (%s) ist nicht "
                                     "erfüllt: %s."),
                             {CString(enteredBack ? "; es gelten wieder die eingegebenen Querschnitte" : ""),
                              shownSize, condition});
}

CString CErgebnis_MF::GetQuerschnittText() const {
    return FormatTriedQuerschnitt(m_nReserve, m_dReserve[0], m_dReserve[1], m_dReserve[2]);
}

CString CErgebnis_MF::FormatTriedQuerschnitt(int shape, double d, double side1, double side2) {
    CString a, b, c;
    a.Format("%.3f", d);
    b.Format("%.3f", side1);
    c.Format("%.3f", side2);
    CString text;
    switch (shape) {
    case 0:
        text = FormatMessageText(LoadStringId(10261), {a, CString("m")});
        break;
    case 1:
        text = FormatMessageText(LoadStringId(10262), {a, CString("m")});
        break;
    case 2:
        text = FormatMessageText(LoadStringId(10263), {b, c, CString("m")});
        break;
    case 3:
        text = FormatMessageText(LoadStringId(10264), {b, c, CString("m")});
        break;
    default:
        break;
    }
    return text;
}

CString CErgebnis_MF::GetSummaryText() const {
    CString text = GetQuerschnittText();
    const char letters[4] = {'P', 'T', 'w', 'S'};
    for (int k = 0; k < 4; ++k) {
        CString mark;
        mark.Format("    %c %c ", letters[k], CheckMatrixConditions(8 + k) ? '+' : '-');
        text += mark;
    }
    return text;
}
