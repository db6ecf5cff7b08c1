#include "model/CAufBauE.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "model/ModelDocument.h"
#include "model/ModelPages.h"
#include "platform/mfc/CArchive.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/CDatenbank.h"
#include "values/CVarianteTable.h"
#include "values/DbColumns.h"

IMPLEMENT_SERIAL(CAufBauE, CObject, 0xFFFF)

namespace {

int g_nDefaultR = 0; // 0: not read yet
int g_nDefaultA = 0;
bool FindInDatabase(const CString &name, CString *config, int *bart) {
    return theDatenbank.VARIANTE && CAufBauE::FindVariante(*theDatenbank.VARIANTE, name, config, bart);
}

CAufBauE::VarianteLookup g_VarianteLookup = FindInDatabase;

int ReadDimension(const char *key) {
    const int v = theApp.GetProfileInt("Global", key, 0);
    if (v < 6)
        return 5;
    return std::min(v, CAufBauE::kMaxDimension);
}

void ReadDefaultDimensions() {
    if (g_nDefaultR > 0 && g_nDefaultA > 0)
        return;
    g_nDefaultR = ReadDimension("Belegung");
    g_nDefaultA = ReadDimension("BelegFst");
}

constexpr unsigned short kPositionIds[5][10] = {
    {1404, 1405, 1406, 1407, 1408, 1430, 1431, 1432, 1433, 1450},
    {1409, 1410, 1411, 1412, 1413, 1434, 1438, 1439, 1440, 1451},
    {1414, 1415, 1416, 1417, 1418, 1435, 1441, 1442, 1443, 1452},
    {1419, 1420, 1421, 1422, 1423, 1436, 1444, 1445, 1446, 1453},
    {1424, 1425, 1426, 1427, 1428, 1437, 1447, 1448, 1449, 1454},
};

// Status-text string "F1 = Hilfe".
constexpr unsigned short kStatusF1 = 40;
// Range message of the appliance counts and exhaust-air valves.
constexpr unsigned short kMsgAnzahl = 1048;

void DefineChoice(CWShort &v, unsigned short ctrl, unsigned short help, unsigned short actions,
                  unsigned short statusText = 0) {
    v.DefineValue(ctrl, help, statusText, actions, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
}

// The integer values compared and copied by value (the calculation-mode tables).
void CopyValues(CBelegTabelle &to, const CBelegTabelle &from) {
    for (int i = 0; i < to.Rows() && i < from.Rows(); ++i)
        for (int j = 0; j < to.Cols() && j < from.Cols(); ++j)
            to.At(i, j).SetValue(from.At(i, j).GetValue());
}

bool SameValues(const CBelegTabelle &a, const CBelegTabelle &b) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols())
        return false;
    for (int i = 0; i < a.Rows(); ++i)
        for (int j = 0; j < a.Cols(); ++j)
            if (a.At(i, j).GetValue() != b.At(i, j).GetValue())
                return false;
    return true;
}

// Reads a 32-bit dimension from a file and checks it before anything is allocated.
int ReadFileDimension(CArchive &ar) {
    int32_t v = 0;
    ar >> v;
    if (v < 1 || v > CAufBauE::kMaxDimension)
        ar.ThrowError(CArchiveException::badIndex, "occupancy dimension out of range");
    return v;
}

} // namespace

void CAufBauE::CheckFileCounts(CArchive &ar) const {
    // a count beyond the make-up's own dimensions has no slots to live in: the file is damaged
    const int belegungen = m_AnzBelegungen.GetValue();
    if (belegungen < 0 || belegungen > m_nR)
        ar.ThrowError(CArchiveException::badIndex, "count of occupancies out of range");
    for (const CWShort &n : m_BelegAnzahl)
        if (n.GetValue() < 0 || n.GetValue() > m_nA)
            ar.ThrowError(CArchiveException::badIndex, "appliance count of an occupancy out of range");
}

// ---------------------------------------------------------------- tables

void CBelegTabelle::Build(int rows, int cols) {
    m_nRows = std::max(rows, 0);
    m_nCols = std::max(cols, 0);
    m_Elements.clear();
    m_Elements.resize(static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nCols));
}

// ---------------------------------------------------------------- construction

int CAufBauE::GetDefaultBelegungen() {
    ReadDefaultDimensions();
    return g_nDefaultR;
}

int CAufBauE::GetDefaultBelegFst() {
    ReadDefaultDimensions();
    return g_nDefaultA;
}

void CAufBauE::ResetDefaultDimensions() {
    g_nDefaultR = 0;
    g_nDefaultA = 0;
}

void CAufBauE::SetVarianteLookup(VarianteLookup lookup) {
    g_VarianteLookup = lookup ? lookup : FindInDatabase;
}

bool CAufBauE::FindVariante(CVarianteTable &table, const CString &name, CString *config, int *bart) {
    if (!table.IsOpen() || !table.HasRelation())
        return false;
    // the name is a value of the condition, never part of an expression
    if (table.SetQuery(Cond4::text("VARIANTE", Cond4::Eq, DbText(name))) != 0)
        return false;
    if (table.Relation().top() != 0)
        return false;
    if (config)
        *config = ReadFieldTrimmed(table.CONFIG);
    if (bart)
        *bart = table.BART.isValid() ? table.BART.getInt() : -1;
    return true;
}

unsigned short CAufBauE::PositionId(int i, int j) {
    if (i < 0 || i >= 5 || j < 0 || j >= 10)
        return 0;
    return kPositionIds[i][j];
}

CAufBauE::CAufBauE() {
    ReadDefaultDimensions();
    BuildTables(g_nDefaultR, g_nDefaultA);
    DefineValues();
    m_AnzBelegungen.SetValue(1);
    if (!m_BelegAnzahl.empty())
        m_BelegAnzahl[0].SetValue(1);
    m_Config.SetValue(0x10000000);

    m_VarianteName.SetValue(theApp.GetProfileString("INIT-EINFACH", "Variante", ""));
    if (!m_VarianteName.GetValue().IsEmpty()) {
        CString config;
        int bart = -1;
        if (g_VarianteLookup(m_VarianteName.GetValue(), &config, &bart))
            ParseVariante(config);
    }
    m_nVarianteBauart = -1;
    InitGrunddaten();
}

CAufBauE::~CAufBauE() = default;

void CAufBauE::DefineValues() {
    DefineChoice(m_Anordnung, 1006, 73, WA_HILFE);
    DefineChoice(m_AltePosition, 1012, 78, WA_HILFE);
    DefineChoice(m_AbsSchorn, 1037, 293, WA_HILFE);
    DefineChoice(m_Sanierung, 1036, 293, WA_HILFE);
    DefineChoice(m_Aufsatz, 1407, 0, WA_HILFE);
    DefineChoice(m_Hosenstueck, 1290, 162, WA_HILFE);
    DefineChoice(m_AbsVerb, 1009, 74, WA_HILFE);
    DefineChoice(m_AnzWrz, 1012, 74, WA_HILFE);
    DefineChoice(m_ArtFeuerstaette, 1127, 74, WA_HILFE);
    DefineChoice(m_Zuluft, 1668, 0, WA_HILFE | WA_AUSWAHL);
    DefineChoice(m_Nebenluft, 1017, 81, WA_HILFE);
    DefineChoice(m_NebenluftOrt, 1019, 81, WA_HILFE);
    DefineChoice(m_WTauscher, 1579, 0, WA_HILFE);
    DefineChoice(m_UeberStroem, 1321, 0, WA_HILFE | WA_AUSWAHL);
    DefineChoice(m_AnzBelegungen, 1215, 0, WA_HILFE, kStatusF1);
    DefineChoice(m_OhneIteration, 1783, 0, WA_HILFE);
    m_VarianteName.DefineValue(1670, 0, 0, WA_HILFE | WA_VORGABE | WA_AUSWAHL, WE_BELIEBIG, 0, 0, 0,
                               WS_EINGABE, 0, 0.0, 0.0, 0);
    DefineChoice(m_Druck, 1666, 0, WA_HILFE | WA_AUSWAHL);
    DefineChoice(m_Feuchte, 1667, 0, WA_HILFE | WA_AUSWAHL);
    DefineChoice(m_Lage, 1669, 0, WA_HILFE | WA_AUSWAHL);
    DefineChoice(m_Config, 1671, 0, WA_HILFE | WA_AUSWAHL);
}

void CAufBauE::BuildTables(int rows, int cols) {
    m_nR = rows;
    m_nA = cols;
    m_BelegAnzahl.assign(static_cast<size_t>(rows), CWShort());
    m_BelegArt.assign(static_cast<size_t>(rows), CWShort());
    m_BelegAbluftventil.assign(static_cast<size_t>(rows), CWShort());
    for (int t = 0; t < 6; ++t)
        SlotTables(t)->Build(rows, 2 * cols);
    for (int t = 0; t < 6; ++t)
        ModeTables(t)->Build(rows, cols);
    for (int i = 0; i < rows; ++i) {
        const auto n = static_cast<unsigned short>(i);
        m_BelegAnzahl[static_cast<size_t>(i)].DefineValue(1218 + n, 0, kStatusF1, WA_HILFE, WE_ZIFFERN, 0, 0,
                                                          0, WS_EINGABE, kMsgAnzahl, 0.0, cols, 0);
        m_BelegArt[static_cast<size_t>(i)].DefineValue(1461 + n, 0, 0, WA_HILFE, WE_BELIEBIG, 0, 0, 0,
                                                       WS_EINGABE, 0, 0.0, 0.0, 0);
        CWShort &ventil = m_BelegAbluftventil[static_cast<size_t>(i)];
        ventil.DefineValue(1223 + n, 0, kStatusF1, WA_HILFE, WE_ZIFFERN, 0, 0, 0, WS_EINGABE, kMsgAnzahl, 0.0,
                           2.0, 0);
        ventil.SetValue(1);
    }
    CBelegTabelle *defined[] = {&m_TabGruppeWrz, &m_TabGruppeVerb, &m_TabGruppeSchorn, &m_TabAufstellraum,
                                &m_TabAbsVerb};
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < 2 * cols; ++j) {
            for (CBelegTabelle *t : defined)
                t->At(i, j).DefineValue(PositionId(i, j), 0, 0, WA_HILFE | WA_VORGABE | WA_VORSCHLAG,
                                        WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
            m_TabAufstellraum.At(i, j).SetValue(i + 1);
            m_TabAbsVerb.At(i, j).SetValue(1);
        }
}

CBelegTabelle *CAufBauE::SlotTables(int n) {
    CBelegTabelle *t[] = {&m_TabGruppeWrz,    &m_TabReserve,      &m_TabGruppeVerb,
                          &m_TabGruppeSchorn, &m_TabAufstellraum, &m_TabAbsVerb};
    return n >= 0 && n < 6 ? t[n] : nullptr;
}

const CBelegTabelle *CAufBauE::SlotTables(int n) const {
    return const_cast<CAufBauE *>(this)->SlotTables(n);
}

CBelegTabelle *CAufBauE::ModeTables(int n) {
    CBelegTabelle *t[] = {&m_TabVollAlle,   &m_TabTeilAlle,   &m_TabVollEinzel,
                          &m_TabTeilEinzel, &m_TabTemperatur, &m_TabMaxUnterdruck};
    return n >= 0 && n < 6 ? t[n] : nullptr;
}

const CBelegTabelle *CAufBauE::ModeTables(int n) const {
    return const_cast<CAufBauE *>(this)->ModeTables(n);
}

// ---------------------------------------------------------------- occupancy

int CAufBauE::GetAnzahl(int belegung) const {
    if (belegung < 0 || belegung >= m_nR)
        return 0;
    return m_BelegAnzahl[static_cast<size_t>(belegung)].GetValue();
}

int CAufBauE::GetArt(int belegung) const {
    if (belegung < 0 || belegung >= m_nR)
        return 0;
    return m_BelegArt[static_cast<size_t>(belegung)].GetValue();
}

int CAufBauE::GetVerbSlots(int belegung) const {
    // the slot tables have 2A columns: a count typed beyond A still names at most those
    const int n = std::min(GetAnzahl(belegung), m_nA);
    if (n <= 0)
        return 0;
    return GetArt(belegung) == 1 && n > 1 ? 2 * n : 2 * n - 1;
}

bool CAufBauE::IsStandardCalculation() const {
    if (m_OhneIteration.GetValue() != 0)
        return false;
    for (int t = 0; t < 6; ++t) {
        const CBelegTabelle &tab = *ModeTables(t);
        for (int i = 0; i < tab.Rows(); ++i)
            for (int j = 0; j < tab.Cols(); ++j)
                if (tab.At(i, j).GetValue() != 0)
                    return false;
    }
    return true;
}

// ---------------------------------------------------------------- arrangement code

bool CAufBauE::HasConfigFlag(unsigned code, unsigned flag) {
    for (int shift = 0; shift < 32; shift += 4) {
        const unsigned f = (flag >> shift) & 0xF;
        if (f != 0 && ((code >> shift) & 0xF) != f)
            return false;
    }
    return true;
}

bool CAufBauE::HasConfigFlag(unsigned flag) const {
    return HasConfigFlag(static_cast<unsigned>(m_Config.GetValue()), flag);
}

int CAufBauE::GetArrangement() const {
    if (HasConfigFlag(0x30))
        return ANORDNUNG_KONZENTRISCH;
    if (HasConfigFlag(0x20))
        return ANORDNUNG_HINTERLUEFTET;
    if (HasConfigFlag(0x10))
        return ANORDNUNG_NICHT_HINTERLUEFTET;
    return ANORDNUNG_OHNE_SCHACHT;
}

int CAufBauE::GetHeadArrangement() const {
    // a top piece stands free above the roof whatever the arrangement below it
    return m_Aufsatz.GetValue() != 0 ? 0 : GetArrangement();
}

int CAufBauE::GetTemperatureSet() const {
    return CGrunddaten::SetOfClass(GetArrangement());
}

bool CAufBauE::IsAirSupplyConfig() const {
    if (!IsRoomSealed())
        return false;
    static constexpr unsigned kCodes[] = {0x20010000, 0x20010130, 0x20001130, 0x20010230, 0x20001230,
                                          0x20012120, 0x20003120, 0x20012110, 0x20003110, 0x20012000};
    const auto code = static_cast<unsigned>(m_Config.GetValue());
    return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

bool CAufBauE::UsesInstallationRoom(bool multi) const {
    return !IsRoomSealed() || DeviceDrawsFromRoom(multi);
}

bool CAufBauE::DeviceDrawsFromRoom(bool multi) const {
    return !multi && (m_Nebenluft.GetValue() != 0 || m_AbgasAbluft.GetValue() != 0);
}

void CAufBauE::SetConfigPreset(int type) {
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
        m_Config.SetValue(0x10000000);
        break;
    case 6:
    case 19:
        m_Config.SetValue(0x10000000);
        m_Lage.SetValue(1);
        break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        m_Config.SetValue(0x10000110);
        break;
    case 17:
        m_Config.SetValue(0x10000120);
        break;
    case 18:
        m_Config.SetValue(0x20010130);
        break;
    case 20:
        m_Config.SetValue(0x20010000);
        break;
    default:
        break;
    }
}

std::span<const CConfigTreeEntry> CAufBauE::GetConfigTree(int zuluft) {
    // room-air independent: every leaf under its group
    static constexpr CConfigTreeEntry kIndependent[] = {
        {10783, 10784, 0x20010000, 12, 0},  {10783, 10785, 0x20012000, 12, 17},
        {10783, 10786, 0x20001000, 12, 1},  {10783, 10787, 0x20003000, 12, 18},
        {10788, 10789, 0x20010130, 13, 2},  {10788, 10790, 0x20001130, 13, 3},
        {10791, 10792, 0x20010230, 14, 4},  {10791, 10793, 0x20001230, 14, 5},
        {10794, 10795, 0x20012120, 15, 6},  {10794, 10796, 0x20003120, 15, 7},
        {10794, 10797, 0x20001120, 15, 8},  {10798, 10799, 0x20012110, 16, 9},
        {10798, 10800, 0x20003110, 16, 10}, {10798, 10801, 0x20001110, 16, 11},
        {10802, 10803, 0x20001220, 19, 20}, {10802, 10804, 0x20001210, 19, 21},
    };
    // room-air dependent: the root carries a code of its own
    static constexpr CConfigTreeEntry kDependent[] = {
        {0, 10805, 0x10000000, 0, 0},     {10806, 10807, 0x10000120, 1, 2}, {10806, 10808, 0x10000110, 1, 3},
        {10809, 10807, 0x10000220, 4, 5}, {10809, 10808, 0x10000210, 4, 6},
    };
    if (zuluft == 1)
        return kIndependent;
    return kDependent;
}

// ---------------------------------------------------------------- variants

void CAufBauE::ParseVariante(const CString &text) {
    m_Aufsatz.SetValue(0);
    CWShort *targets[] = {&m_Druck, &m_Feuchte, &m_Zuluft, &m_Lage, &m_Config, &m_Aufsatz};
    const char *p = text.c_str();
    for (CWShort *t : targets) {
        char *end = nullptr;
        errno = 0;
        const long long v = std::strtoll(p, &end, 10);
        // the numbers are read as with "%d": the first one that is missing or no number
        // ends the reading, and so does one that an int cannot hold
        if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX)
            break;
        t->SetValue(static_cast<int>(v));
        p = end;
    }
}

bool CAufBauE::IsTreeConfig(int zuluft, unsigned code) {
    for (const CConfigTreeEntry &e : GetConfigTree(zuluft))
        if (e.code == code)
            return true;
    return false;
}

bool CAufBauE::ApplyVariante(const CString &text) {
    int values[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
    const char *p = text.c_str();
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        if (*p == '\0')
            break;
        char *end = nullptr;
        errno = 0;
        const long long v = std::strtoll(p, &end, 10);
        // a number an int cannot hold, a word, or a seventh number: not a variant
        if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX || count == 6)
            return false;
        if (*end != '\0' && *end != ' ' && *end != '\t' && *end != '\r' && *end != '\n')
            return false;
        values[count++] = static_cast<int>(v);
        p = end;
    }
    if (count < 5 || !IsTreeConfig(values[2], static_cast<unsigned>(values[4])))
        return false;
    CWShort *targets[] = {&m_Druck, &m_Feuchte, &m_Zuluft, &m_Lage, &m_Config, &m_Aufsatz};
    for (int i = 0; i < 6; ++i)
        targets[i]->SetValue(values[i]);
    return true;
}

CString CAufBauE::FormatVariante() const {
    return CString::Formatted("%d %d %d %d %d %d", m_Druck.GetValue(), m_Feuchte.GetValue(),
                              m_Zuluft.GetValue(), m_Lage.GetValue(), m_Config.GetValue(),
                              m_Aufsatz.GetValue());
}

void CAufBauE::CopyVariante(const CAufBauE &other) {
    m_Druck.CopyFrom(other.m_Druck);
    m_Feuchte.CopyFrom(other.m_Feuchte);
    m_Lage.CopyFrom(other.m_Lage);
    m_Config.CopyFrom(other.m_Config);
    m_Zuluft.CopyFrom(other.m_Zuluft);
    m_Grunddaten.m_GeoH.SetValue(other.m_Grunddaten.m_GeoH.GetValue());
    SetOwnerStatus(CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
    m_Grunddaten.SetOwnerStatus(m_Grunddaten.CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
}

// ---------------------------------------------------------------- value owner

void CAufBauE::SetProposal(CWerte *value) {
    static const struct {
        CWShort CAufBauE::*member;
        const char *key;
    } kPresets[] = {{&CAufBauE::m_Anordnung, "Anordnung"},
                    {&CAufBauE::m_AbsSchorn, "AbsSchorn"},
                    {&CAufBauE::m_Sanierung, "Sanierung"},
                    {&CAufBauE::m_AbsVerb, "AbsVerb"},
                    {&CAufBauE::m_Hosenstueck, "Hosenstueck"},
                    {&CAufBauE::m_AnzWrz, "AnzWrz"},
                    {&CAufBauE::m_Zuluft, "Zuluft"},
                    {&CAufBauE::m_Nebenluft, "Nebenluft"},
                    {&CAufBauE::m_NebenluftOrt, "Nebenluft-Ort"}};
    for (const auto &p : kPresets) {
        CWShort &v = this->*p.member;
        if (&v == value) {
            v.SetValue(theApp.GetProfileInt("INIT-EINFACH", p.key, 0));
            return;
        }
    }
}

int CAufBauE::CheckLimits(CString *messages, CIdList *ids) {
    if (messages)
        messages->Empty();
    if (!IsMultiOccupancy())
        return 0;
    // close gaps: a later occupancy moves down by one place per check
    for (int i = 0; i + 1 < m_nR; ++i) {
        CWShort &n0 = m_BelegAnzahl[static_cast<size_t>(i)];
        CWShort &n1 = m_BelegAnzahl[static_cast<size_t>(i + 1)];
        if (n0.GetValue() == 0 && n1.GetValue() > 0) {
            n0.SetValue(n1.GetValue());
            n1.SetValue(0);
            m_BelegArt[static_cast<size_t>(i)].SetValue(m_BelegArt[static_cast<size_t>(i + 1)].GetValue());
            m_BelegArt[static_cast<size_t>(i + 1)].SetValue(0);
        }
    }
    CString text;
    int error = 0;
    for (int i = 0; i < m_nR; ++i) {
        int flag = 0;
        CString msg = m_BelegAnzahl[static_cast<size_t>(i)].CheckRange(ids, &flag);
        if (!msg.IsEmpty()) {
            text += msg;
            if (msg.Right(2) != "\r\n")
                text += "\r\n";
        }
        if (flag)
            error = 1;
    }
    if (!error) {
        int sum = 0;
        for (int i = 0; i < m_nR; ++i)
            sum += GetAnzahl(i);
        if (sum < 2)
            error = 1;
    }
    for (int i = 0; i < m_nR; ++i) {
        const int n = GetAnzahl(i);
        const int s = GetVerbSlots(i);
        for (int j = 0; j < 2 * m_nA; ++j) {
            CWShort &v = m_TabAbsVerb.At(i, j);
            if (n <= 0 || j >= s)
                v.SetValue(1);
            else
                v.SetValue(std::clamp(v.GetValue(), 1, kMaxVerbAbschnitteMF));
        }
    }
    if (messages)
        *messages = text;
    return error;
}

// ---------------------------------------------------------------- basic data

void CAufBauE::InitGrunddaten() {
    const double se = m_Druck.GetValue() == 1 ? 1.2 : 1.5;
    m_Grunddaten.SetDefaultCoefficients(se, 0.5, 0.9);
    if (m_Grunddaten.m_Sh.GetState() != WS_EINGABE)
        m_Grunddaten.m_Sh.SetValue(0.5);
    if (m_Grunddaten.m_Se.GetState() != WS_EINGABE)
        m_Grunddaten.m_Se.SetValue(se);
    m_Grunddaten.SetArrangement(GetArrangement());
}

// ---------------------------------------------------------------- copy and compare

void CAufBauE::CopyFrom(const CAufBauE &other) {
    if (this == &other)
        return;
    SetOwnerStatus(other.GetOwnerStatus());
    CWShort CAufBauE::*const kWhole[] = {
        &CAufBauE::m_Anordnung,   &CAufBauE::m_AltePosition, &CAufBauE::m_AbsSchorn,
        &CAufBauE::m_Sanierung,   &CAufBauE::m_Aufsatz,      &CAufBauE::m_AbgasAbluft,
        &CAufBauE::m_Hosenstueck, &CAufBauE::m_HosenEinsatz, &CAufBauE::m_HosenNorm,
        &CAufBauE::m_AbsVerb,     &CAufBauE::m_AnzWrz,       &CAufBauE::m_ArtFeuerstaette,
        &CAufBauE::m_Zuluft,      &CAufBauE::m_Nebenluft,    &CAufBauE::m_NebenluftOrt};
    for (auto m : kWhole)
        (this->*m).CopyFrom(other.*m);
    m_Grunddaten.CopyFrom(other.m_Grunddaten);
    m_WTauscher.CopyFrom(other.m_WTauscher);
    m_AnzBelegungen.CopyFrom(other.m_AnzBelegungen);
    // the copy takes the dimensions of its source
    BuildTables(other.m_nR, other.m_nA);
    for (int i = 0; i < m_nR; ++i) {
        const auto k = static_cast<size_t>(i);
        m_BelegAnzahl[k].CopyFrom(other.m_BelegAnzahl[k]);
        m_BelegArt[k].CopyFrom(other.m_BelegArt[k]);
        m_BelegAbluftventil[k].CopyFrom(other.m_BelegAbluftventil[k]);
    }
    for (int t = 0; t < 6; ++t) {
        CBelegTabelle &to = *SlotTables(t);
        const CBelegTabelle &from = *other.SlotTables(t);
        for (int i = 0; i < m_nR; ++i)
            for (int j = 0; j < 2 * m_nA; ++j)
                to.At(i, j).CopyFrom(from.At(i, j));
    }
    m_VarianteName.CopyFrom(other.m_VarianteName);
    m_Druck.CopyFrom(other.m_Druck);
    m_Feuchte.CopyFrom(other.m_Feuchte);
    m_Lage.CopyFrom(other.m_Lage);
    m_Config.CopyFrom(other.m_Config);
    m_UeberStroem.CopyFrom(other.m_UeberStroem);
    m_nVarianteBauart = other.m_nVarianteBauart;
    for (int t = 0; t < 6; ++t)
        CopyValues(*ModeTables(t), *other.ModeTables(t));
    m_OhneIteration.CopyFrom(other.m_OhneIteration);
    m_nMehrzuegig = other.m_nMehrzuegig;
    m_nSaugerOption = other.m_nSaugerOption;
}

bool CAufBauE::operator==(const CAufBauE &o) const {
    if (m_VarianteName.GetValue() != o.m_VarianteName.GetValue())
        return false;
    if (m_nVarianteBauart != o.m_nVarianteBauart)
        return false;
    CWShort CAufBauE::*const kCompared[] = {
        &CAufBauE::m_Config,       &CAufBauE::m_Lage,          &CAufBauE::m_Feuchte,
        &CAufBauE::m_Druck,        &CAufBauE::m_OhneIteration, &CAufBauE::m_AnzBelegungen,
        &CAufBauE::m_UeberStroem,  &CAufBauE::m_WTauscher,     &CAufBauE::m_NebenluftOrt,
        &CAufBauE::m_Nebenluft,    &CAufBauE::m_Zuluft,        &CAufBauE::m_ArtFeuerstaette,
        &CAufBauE::m_AnzWrz,       &CAufBauE::m_AbsVerb,       &CAufBauE::m_HosenNorm,
        &CAufBauE::m_HosenEinsatz, &CAufBauE::m_Hosenstueck,   &CAufBauE::m_AbgasAbluft,
        &CAufBauE::m_Aufsatz,      &CAufBauE::m_Sanierung,     &CAufBauE::m_AbsSchorn,
        &CAufBauE::m_AltePosition, &CAufBauE::m_Anordnung};
    for (auto m : kCompared)
        if ((this->*m).GetValue() != (o.*m).GetValue())
            return false;
    if (GetOwnerStatus() != o.GetOwnerStatus())
        return false;
    if (m_nMehrzuegig != o.m_nMehrzuegig || m_nSaugerOption != o.m_nSaugerOption)
        return false;
    // make-ups of different dimensions are different
    if (m_nR != o.m_nR || m_nA != o.m_nA)
        return false;
    for (int i = 0; i < m_nR; ++i)
        if (GetArt(i) != o.GetArt(i) || GetAnzahl(i) != o.GetAnzahl(i) ||
            m_BelegAbluftventil[static_cast<size_t>(i)].GetValue() !=
                o.m_BelegAbluftventil[static_cast<size_t>(i)].GetValue())
            return false;
    for (int t = 0; t < 6; ++t)
        if (!SameValues(*SlotTables(t), *o.SlotTables(t)) || !SameValues(*ModeTables(t), *o.ModeTables(t)))
            return false;
    return m_bGueltig == 1;
}

void CAufBauE::CountSingleVerbForMulti() {
    // the pages' copy holds "kein Verbindungsstück" as 3 sections
    const int abs = m_AbsVerb.GetValue();
    const int common = abs < 0 || abs == 3 ? 0 : abs + 1;
    // beside further appliances the first one has a piece of its own below the common ones
    const int sections = common + (m_AnzWrz.GetValue() > 0 ? 1 : 0);
    if (sections > 0 && m_TabAbsVerb.Inside(0, 0))
        m_TabAbsVerb.At(0, 0).SetValue(std::min(sections, kMaxVerbAbschnitteMF));
}

// ---------------------------------------------------------------- pages and tree

void CAufBauE::CreatePages(CPageList *pages, CWnd *parent) {
    for (CWShort *v : {&m_HosenEinsatz, &m_HosenNorm, &m_NebenluftOrt})
        if (v->GetValue() == -1)
            v->SetValue(0);
    auto copy = std::make_unique<CAufBauE>();
    copy->CopyFrom(*this);
    if (copy->m_AbsVerb.GetValue() == -1)
        copy->m_AbsVerb.SetValue(3);
    if (copy->m_HosenNorm.GetValue() != 0)
        copy->m_Hosenstueck.SetValue(3);
    CAufBauE *pCopy = copy.get();

    std::vector<std::unique_ptr<COrvDialog>> made;
    auto first = std::make_unique<CDlgAufbau>(490, parent, std::move(copy), 0);
    first->m_bMehrfachBefore = IsMultiOccupancy() ? 1 : 0;
    first->m_nAnzBelegungenBefore = m_AnzBelegungen.GetValue();
    first->m_nAnzBelegungenStateBefore = m_AnzBelegungen.GetState();
    made.push_back(std::move(first));
    made.push_back(std::make_unique<CPInitBeleg>(parent, pCopy, 0));
    made.push_back(std::make_unique<PInitGruppe>(362, parent, pCopy, 0));
    made.push_back(std::make_unique<PInitAnzVerb>(1545, parent, pCopy, 0));
    made.push_back(std::make_unique<CDlgKomponenten>(505, parent, pCopy, 0));
    made.push_back(std::make_unique<PInitFSTBerech>(1549, parent, pCopy, 0));
    for (auto &page : made) {
        auto *p = static_cast<CAufbauPage *>(page.get());
        p->Create(p->GetConstructedTemplate(), parent, "");
        if (pages)
            pages->Add(std::move(page));
    }
}

void CAufBauE::CancelDialog(CPageList *pages) {
    auto *page = pages ? dynamic_cast<CDlgAufbau *>(pages->GetAt(0)) : nullptr;
    if (!page)
        return;
    const int wasMulti = page->m_bMehrfachBefore;
    if ((IsMultiOccupancy() ? 1 : 0) != wasMulti) {
        const int code = wasMulti ? DI_SWITCH_TO_MULTI : DI_SWITCH_TO_SINGLE;
        if (auto *provider = dynamic_cast<IDocInfoProvider *>(GetModelDocument()))
            provider->QueryDocInfo(code, 0, nullptr);
        else
            theApp.QueryDocInfo(code, 0, nullptr);
    }
    m_AnzBelegungen.SetValue(page->m_nAnzBelegungenBefore);
    m_AnzBelegungen.SetState(static_cast<short>(page->m_nAnzBelegungenStateBefore));
}

void CAufBauE::ApplyDialog(CPageList *pages, CTreeCtrl *tree) {
    IModelDocument *doc = GetModelDocument();
    m_bGueltig = 1;
    auto *page = pages ? dynamic_cast<CAufbauPage *>(pages->GetAt(0)) : nullptr;
    CAufBauE *copy = page ? page->GetAufBauE() : nullptr;
    if (!copy)
        return;
    if (*this == *copy && GetOwnerStatus() != VRQ_UNGEPRUEFT)
        return;

    auto query = [&](int code) {
        if (auto *provider = dynamic_cast<IDocInfoProvider *>(doc))
            provider->QueryDocInfo(code, 0, nullptr);
        else
            theApp.QueryDocInfo(code, 0, nullptr);
    };
    if (copy->m_AnzBelegungen.GetValue() > 1 || copy->GetAnzahl(0) > 1) {
        if (!IsMultiOccupancy())
            m_bGueltig = 0;
        query(DI_SWITCH_TO_MULTI);
    } else {
        if (IsMultiOccupancy())
            m_bGueltig = 0;
        query(DI_SWITCH_TO_SINGLE);
    }
    const bool multi = IsMultiOccupancy();
    if (!multi) {
        if (copy->m_AbsVerb.GetValue() == 3)
            copy->m_AbsVerb.SetValue(-1);
        if (copy->m_Hosenstueck.GetValue() == 3) {
            copy->m_Hosenstueck.SetValue(2);
            copy->m_HosenNorm.SetValue(1);
        } else {
            copy->m_HosenNorm.SetValue(0);
        }
    }
    // A secondary-air device works only at negative pressure. At positive pressure the copy
    // loses it before the document takes the copy over, so that the document takes the device
    // out of the structure (and offers to join the sections it divided) as when the user
    // removes it: left in the chain, it would be drawn, listed and calculated with, although
    // the make-up, and so the saved project, holds none.
    if (copy->m_Druck.GetValue() == 1)
        copy->m_Nebenluft.SetValue(0);
    const bool sealed = IsRoomSealed();
    if (doc && copy->IsRoomSealed() != sealed)
        doc->RoomsChanging();
    if (doc) {
        if (multi)
            doc->ApplyAufBauE(copy, 1, 1);
        else
            doc->ApplyAufbauChange(copy, 1, 1);
        // the air supply decides which rooms are ventilated (a room-sealed installation's none)
        if (IsRoomSealed() != sealed)
            doc->RoomsApplied();
    }
    if (m_Druck.GetValue() == 1)
        m_Nebenluft.SetValue(0);
    SetOwnerStatus(CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
    if (tree)
        tree->ShowWindow(false);
    if (doc)
        doc->FillSystemTree(tree);
    if (tree)
        tree->ShowWindow(true);
}

void CAufBauE::InsertTreeItems(CTreeCtrl *tree, CTreeItem *item) {
    if (!tree || !item)
        return;
    auto hasChild = [&](long code) {
        for (HTREEITEM c = tree->GetChildItem(item); c; c = tree->GetNextSiblingItem(c))
            if (tree->GetItemData(c) == code)
                return true;
        return false;
    };
    auto add = [&](unsigned textId, long code) {
        // a second call adds no item that is there already
        if (hasChild(code))
            return;
        HTREEITEM c = tree->InsertItem(LoadStringId(textId), item);
        tree->SetItemData(c, code);
    };
    if (!tree->ItemHasChildren(item))
        add(10728, 1);
    if (IsMultiOccupancy()) {
        add(10729, 2);
        add(10862, 3);
        // the calculation-mode page only while "keine Einschränkungen" is off, which is the
        // restrictive mode 1 of the presettings
        if (g_Tuev)
            add(10969, 5);
    } else {
        add(10861, 4);
    }
}

// ---------------------------------------------------------------- file record

void CAufBauE::Serialize(CArchive &ar) {
    const int version = ar.IsStoring() ? CArchive::kCurrentVersion : ar.GetDateiVersion();
    auto io = [&](CWerte &v) { v.Serialize(ar); };
    io(m_Anordnung);
    io(m_Anordnung); // stored twice; reading keeps the second
    io(m_AltePosition);
    io(m_AbsSchorn);
    io(m_Sanierung);
    if (version >= 9)
        io(m_Aufsatz);
    io(m_Hosenstueck);
    io(m_AbsVerb);
    if (version >= 16)
        io(m_HosenEinsatz);
    if (version >= 29)
        io(m_HosenNorm);
    io(m_AnzWrz);
    io(m_ArtFeuerstaette);
    io(m_Zuluft);
    io(m_Nebenluft);
    io(m_NebenluftOrt);
    {
        // the basic data are a record of the input of their own (the judgement of a file asks
        // them which of their numbers nothing takes)
        const CArchive::CRecordScope record(ar, &m_Grunddaten);
        m_Grunddaten.Serialize(ar);
    }
    SerializeOwnerStatus(ar);
    if (ar.IsStoring() || version >= 97)
        SerializeOccupancy(ar, version);
    else
        ReadOldOccupancy(ar, version);
    if (version >= 30)
        io(m_WTauscher);
    if (version >= 54) {
        io(m_VarianteName);
        io(m_Druck);
        io(m_Feuchte);
        io(m_Lage);
        io(m_Config);
    } else {
        ConvertOldArrangement();
    }
    if (version >= 85)
        io(m_UeberStroem);
    if (version >= 113)
        for (int i = 0; i < m_nR; ++i)
            for (int j = 0; j < m_nA; ++j)
                for (int t : {0, 1, 2, 3, 4, 5})
                    io(ModeTables(t)->At(i, j));
    if (version >= 114)
        io(m_OhneIteration);
    // a file holds neither option: what it describes has both at their defaults
    if (ar.IsLoading()) {
        m_nMehrzuegig = 0;
        m_nSaugerOption = 0;
    }
}

void CAufBauE::SerializeOccupancy(CArchive &ar, int) {
    auto io = [&](CWerte &v) { v.Serialize(ar); };
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_nR) << static_cast<int32_t>(m_nA);
    } else {
        const int r = ReadFileDimension(ar);
        const int a = ReadFileDimension(ar);
        BuildTables(r, a);
    }
    io(m_AnzBelegungen);
    for (auto &v : m_BelegAnzahl)
        io(v);
    if (ar.IsLoading())
        CheckFileCounts(ar);
    for (int i = 0; i < m_nR; ++i)
        for (int j = 0; j < 2 * m_nA; ++j) {
            io(m_TabGruppeWrz.At(i, j));
            io(m_TabGruppeVerb.At(i, j));
            io(m_TabGruppeSchorn.At(i, j));
            io(m_TabAufstellraum.At(i, j));
            io(m_TabAbsVerb.At(i, j));
        }
    for (int i = 0; i < m_nR; ++i) {
        io(m_BelegArt[static_cast<size_t>(i)]);
        for (int j = 0; j < 2 * m_nA; ++j) {
            io(m_TabReserve.At(i, j));
            io(m_TabGruppeVerb.At(i, j)); // the group a second time; reading keeps this one
        }
    }
    io(m_AbgasAbluft);
    for (auto &v : m_BelegAbluftventil)
        io(v);
}

void CAufBauE::ReadOldOccupancy(CArchive &ar, int version) {
    auto io = [&](CWerte &v) { v.Serialize(ar); };
    BuildTables(5, 5);
    if (version >= 4) {
        io(m_AnzBelegungen);
        for (int i = 0; i < 5; ++i)
            io(m_BelegAnzahl[static_cast<size_t>(i)]);
        CheckFileCounts(ar);
    }
    const int n = version < 13 ? 3 : 5;
    const int slots = 2 * n - 1;
    if (version >= 7 && IsMultiOccupancy())
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < slots; ++j) {
                io(m_TabGruppeWrz.At(i, j));
                io(m_TabGruppeVerb.At(i, j));
                io(m_TabGruppeSchorn.At(i, j));
                io(m_TabAufstellraum.At(i, j));
                if (version >= 76)
                    io(m_TabAbsVerb.At(i, j));
            }
    if (version >= 15)
        for (int i = 0; i < 5; ++i) {
            CWShort dropped;
            io(dropped);
            io(m_BelegArt[static_cast<size_t>(i)]);
            for (int j = 0; j < slots; ++j)
                io(m_TabReserve.At(i, j));
        }
    if (version >= 24) {
        io(m_AbgasAbluft);
        for (int i = 0; i < 5; ++i)
            io(m_BelegAbluftventil[static_cast<size_t>(i)]);
    }
}

void CAufBauE::ConvertOldArrangement() {
    m_VarianteName.SetValue(CString());
    const int anordnung = m_Anordnung.GetValue();
    m_Druck.SetValue(anordnung == 2 ? 1 : 0);
    m_Feuchte.SetValue(anordnung != 0 ? 1 : 0);
    const int pos = m_AltePosition.GetValue();
    auto set = [&](int code, int zuluft, int lage) {
        m_Config.SetValue(code);
        if (zuluft >= 0)
            m_Zuluft.SetValue(zuluft);
        m_Lage.SetValue(lage);
    };
    if (anordnung == 2) {
        switch (pos) {
        case 0:
            set(0x10000120, 0, 0);
            break;
        case 1:
            set(0x20010130, 1, 0);
            break;
        case 2:
            set(0x10000000, 0, 1);
            break;
        case 3:
            set(0x20010000, 1, 1);
            break;
        case 4:
            set(0x20001130, 1, 0);
            break;
        case 5:
            set(0x10000000, 0, 0);
            break;
        default:
            break;
        }
    } else if (anordnung == 0 || anordnung == 1) {
        const int code = m_Sanierung.GetValue() != 0 ? 0x10000110 : 0x10000000;
        switch (pos) {
        case 0:
            set(code, -1, 0);
            break;
        case 1:
            set(code, -1, 2);
            break;
        case 2:
        case 3:
            set(code, -1, 1);
            break;
        case 4:
            set(0x10000120, -1, 0);
            break;
        default:
            break;
        }
    }
}
