// Cross-section tables and sizing of a pipe section: lookups in the manufacturer's table
// QUERSCHN, the size lists of INNENTAB.INI for systems without table entries, the estimate
// of a cross-section from the mass flow, the annular gap with the air layer of the wall,
// the fit check, the thermal-resistance limit of concentric sections, the choice of a
// better-insulating construction and the take-over of a construction into the section.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "components/CRohr.h"
#include "components/IVerbLuft.h"
#include "model/CAufBauE.h"
#include "model/CrossSection.h"
#include "model/ModelTables.h"
#include "platform/ini/CIniFile.h"
#include "platform/mfc/CodePage.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "settings/ProgramFolders.h"
#include "values/CBauartTable.h"
#include "values/CDatenbank.h"
#include "values/CQuerschnTable.h"
#include "values/NumericFunctions.h"

namespace {

int g_Instanzen = 0;
std::unique_ptr<std::vector<double>> g_Rund;
std::unique_ptr<std::vector<double>> g_Quadrat;
std::unique_ptr<std::vector<InnenTabPaar>> g_Paare;

CQuerschnTable *g_TestQuerschn = nullptr;
CBauartTable *g_TestBauart = nullptr;
bool g_TablesInstalled = false;

QuerschnRow ReadRow(CQuerschnTable &t) {
    QuerschnRow r;
    r.qform = t.QFORM.getInt();
    r.sysnr = t.SYSNR.getInt();
    r.weite1 = t.WEITE1.getDouble();
    r.weite2 = t.WEITE2.getDouble();
    r.wa = t.WA.getDouble();
    r.qformS = t.QFORM_S.getInt();
    r.w1s = t.W1_S.getDouble();
    r.w2s = t.W2_S.getDouble();
    r.waS = t.WA_S.getDouble();
    return r;
}

// Puts the widths of a table row into the size values of a shape: the diameter of a round
// cross-section, the side of a square, both widths of a rectangle or oval.
void TakeTableSize(int shape, double first, double second, CWDouble &dh, CWDouble &w1, CWDouble &w2) {
    if (shape == 0) {
        dh.SetValue(first);
    } else if (shape == 1) {
        w1.SetValue(first);
    } else {
        w1.SetValue(first);
        w2.SetValue(second);
    }
}

// An INNENTAB value is read as at most this many characters.
constexpr int kInnenTabValueLength = 79;

// A width the size lists can offer: a positive, finite number.
bool IsSize(double v) {
    return std::isfinite(v) && v > 0.0;
}

// The number at the start of an INNENTAB entry; the first comma counts as the point.
double InnenTabNumber(CString text) {
    const int comma = text.Find(',');
    if (comma >= 0)
        text = text.Left(comma) + "." + text.Mid(comma + 1);
    return StringToDouble(text);
}

CString InnenTabUserPath() {
    return GetUserSizeListPath();
}

// The file the size lists are read from: the user's, and until he keeps lists of his own
// there, the lists shipped with the tables.
CString InnenTabPath() {
    const CString user = InnenTabUserPath();
    if (std::filesystem::exists(user.str()))
        return user;
    const CString shipped = GetShippedDataFolder();
    if (!shipped.IsEmpty()) {
        const CString lists = FindFileNoCase(shipped + "/INNENTAB.INI");
        if (std::filesystem::exists(lists.str()))
            return lists;
    }
    return user;
}

// The section of the size lists by the folded names of its keys (the first of a name counts),
// read in one pass: looking each key up in the file would cost the square of its length.
using InnenTabSection = std::unordered_map<std::string, CString>;

InnenTabSection ReadInnenTabSection(const CIniFile &ini) {
    InnenTabSection entries;
    for (auto &[name, value] : ini.GetSectionEntries("INNENTAB"))
        entries.emplace(orv::Utf8ToLower(name.view()), std::move(value));
    return entries;
}

// The entry prefix1, prefix2, ... of the list, as it is read; empty where the list ends.
CString InnenTabEntry(const InnenTabSection &entries, const char *prefix, int i) {
    const auto found = entries.find(orv::Utf8ToLower(CString::Formatted("%s%d", prefix, i).view()));
    if (found == entries.end())
        return CString();
    return found->second.GetLength() > kInnenTabValueLength ? found->second.Left(kInnenTabValueLength)
                                                            : found->second;
}

void FillInnenTabList(const InnenTabSection &entries, const char *prefix, std::vector<double> *list,
                      std::vector<InnenTabPaar> *pairs, int *count) {
    if (list)
        list->clear();
    if (pairs)
        pairs->clear();
    int n = 0;
    for (int i = 1;; ++i) {
        const CString text = InnenTabEntry(entries, prefix, i);
        if (text.IsEmpty())
            break;
        // a damaged entry ("abc", "-0,2", "inf") is no size: the spin buttons must not step
        // onto 0 or a negative width, and "nan" would leave the list unsorted
        if (pairs) {
            InnenTabPaar p;
            p.w1 = InnenTabNumber(text);
            const int x = text.Find('x');
            p.w2 = x >= 0 ? InnenTabNumber(text.Mid(x + 1)) : 0.0;
            if (!IsSize(p.w1) || !IsSize(p.w2))
                continue;
            pairs->push_back(p);
        } else if (list) {
            const double v = InnenTabNumber(text);
            if (!IsSize(v))
                continue;
            list->push_back(v);
        }
        ++n;
    }
    if (list)
        std::stable_sort(list->begin(), list->end(),
                         [](double a, double b) { return CRohr::CompareInnenTabValues(a, b) < 0; });
    if (pairs)
        std::stable_sort(pairs->begin(), pairs->end(), [](const InnenTabPaar &a, const InnenTabPaar &b) {
            return CRohr::CompareInnenTabPairs(a, b) < 0;
        });
    if (count)
        *count = n;
}

} // namespace

CString CRohr::InnenTabFile() {
    return InnenTabPath();
}

CString CRohr::InnenTabUserFile() {
    return InnenTabUserPath();
}

std::vector<CString> CRohr::InnenTabEntries(const char *prefix, bool forEditing, InnenTabState *state) {
    std::vector<CString> out;
    const CIniFile ini = forEditing ? CIniFile::ForRepair(InnenTabPath()) : CIniFile(InnenTabPath());
    if (state)
        *state = ini.IsTooLarge()      ? InnenTabState::tooLong
                 : !ini.WithinBounds() ? InnenTabState::beyondReaders
                                       : InnenTabState::withinBounds;
    const InnenTabSection entries = ReadInnenTabSection(ini);
    for (int i = 1;; ++i) {
        CString text = InnenTabEntry(entries, prefix, i);
        if (text.IsEmpty())
            break;
        out.push_back(std::move(text));
    }
    return out;
}

// ---------------------------------------------------------------- instances and lists

void CRohr::AddInstance() {
    ++g_Instanzen;
    if (!g_Rund)
        LoadInnenTab();
}

void CRohr::RemoveInstance() {
    if (--g_Instanzen <= 0) {
        g_Instanzen = 0;
        g_Rund.reset();
        g_Quadrat.reset();
        g_Paare.reset();
    }
}

int CRohr::GetInstanceCount() {
    return g_Instanzen;
}
const std::vector<double> *CRohr::InnenTabRund() {
    return g_Rund.get();
}
const std::vector<double> *CRohr::InnenTabQuadrat() {
    return g_Quadrat.get();
}
const std::vector<InnenTabPaar> *CRohr::InnenTabPaare() {
    return g_Paare.get();
}

int CRohr::CompareInnenTabValues(double a, double b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CRohr::CompareInnenTabPairs(const InnenTabPaar &a, const InnenTabPaar &b) {
    char ta[128], tb[128];
    std::snprintf(ta, sizeof ta, "%f%f", a.w1, a.w2);
    std::snprintf(tb, sizeof tb, "%f%f", b.w1, b.w2);
    const int c = std::strcmp(ta, tb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void CRohr::LoadInnenTab() {
    g_Rund = std::make_unique<std::vector<double>>();
    g_Quadrat = std::make_unique<std::vector<double>>();
    g_Paare = std::make_unique<std::vector<InnenTabPaar>>();
    // the three lists from one reading of the file
    const InnenTabSection entries = ReadInnenTabSection(CIniFile(InnenTabPath()));
    int n = 0;
    FillInnenTabList(entries, "R", g_Rund.get(), nullptr, &n);
    FillInnenTabList(entries, "Q", g_Quadrat.get(), nullptr, &n);
    FillInnenTabList(entries, "O", nullptr, g_Paare.get(), &n);
}

void CRohr::ReadInnenTabList(const char *prefix, std::vector<double> *list, std::vector<InnenTabPaar> *pairs,
                             int *count) {
    FillInnenTabList(ReadInnenTabSection(CIniFile(InnenTabPath())), prefix, list, pairs, count);
}

// ---------------------------------------------------------------- tables

void CRohr::SetTables(CQuerschnTable *querschn, CBauartTable *bauart) {
    g_TestQuerschn = querschn;
    g_TestBauart = bauart;
    g_TablesInstalled = querschn || bauart;
}

CQuerschnTable *CRohr::QuerschnTable() {
    CQuerschnTable *t = g_TablesInstalled ? g_TestQuerschn : theDatenbank.QUERSCHN.get();
    return t && t->IsOpen() ? t : nullptr;
}

CBauartTable *CRohr::BauartTable() {
    CBauartTable *t = g_TablesInstalled ? g_TestBauart : theDatenbank.BAUART.get();
    return t && t->IsOpen() ? t : nullptr;
}

bool CRohr::SeekFindWa(long sysnr, int shape, double first, double second, QuerschnRow &row) {
    CQuerschnTable *t = QuerschnTable();
    if (!t)
        return false;
    t->Data().select(t->tagFINDWA);
    const CString key = CString::Formatted("%5ld%2d%5.3f%5.3f", sysnr, shape, first, second);
    const bool found = t->Data().seek(key.view()) == r4success;
    if (found)
        row = ReadRow(*t);
    t->Data().select(t->tagPRIMARY);
    return found;
}

bool CRohr::CollectSizes(long sysnr, int shape, std::vector<QuerschnRow> &rows) {
    rows.clear();
    CQuerschnTable *t = QuerschnTable();
    if (!t)
        return false;
    t->Data().select(t->tagPRIMARY);
    const CString key = CString::Formatted("%5ld%2ld", sysnr, static_cast<long>(shape));
    if (t->Data().seek(key.view()) != r4success)
        return false;
    t->Data().select(t->tagK_WEITE);
    const Cond4 query = Cond4::number("SYSNR", Cond4::Eq, static_cast<double>(sysnr)) &&
                        Cond4::number("QFORM", Cond4::Eq, shape);
    if (t->SetQuery(query) == r4success) {
        for (int rc = t->Relation().top(); rc == r4success; rc = t->Relation().skip(1))
            rows.push_back(ReadRow(*t));
    }
    t->Data().select(t->tagPRIMARY);
    return true;
}

int CRohr::StepIndex(const std::vector<QuerschnRow> &rows, int found, int dir, bool hadSize) {
    const int n = static_cast<int>(rows.size());
    // -1 puts the section onto the system's own size: a size the system has stays as it is
    if (dir == -1)
        return hadSize ? std::min(found, n - 1) : 0;
    if (dir == 1)
        return found <= 0 ? 0 : std::min(found, n) - 1;
    if (!hadSize)
        return std::min(found, n - 1);
    if (found >= n)
        return n - 1;
    return std::min(found + 1, n - 1);
}

namespace {

// The first row of the walk that is at least the given size (rows.size() when none).
int FindAtLeast(const std::vector<QuerschnRow> &rows, int shape, double d, double w1, double w2) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const QuerschnRow &r = rows[i];
        bool stop = false;
        if (shape == 0)
            stop = r.weite1 >= d;
        else if (shape == 1)
            stop = r.weite1 >= w1;
        else
            stop = (r.weite1 >= w1 && r.weite2 >= w2) || (r.weite2 >= w1 && r.weite1 >= w2);
        if (stop)
            return static_cast<int>(i);
    }
    return static_cast<int>(rows.size());
}

} // namespace

void CRohr::StepQuerschnitt(int dir) {
    std::vector<QuerschnRow> rows;
    const int shape = m_QForm.GetValue();
    if (!CollectSizes(GetSysNr(), shape, rows) || rows.empty())
        return;
    const bool hadSize =
        !(m_Dh.GetValue() == 0.0 && m_Weite1.GetValue() == 0.0 && m_Weite2.GetValue() == 0.0);
    // a rectangle or oval is matched in either orientation, as the next-size search does
    const int found =
        hadSize ? FindAtLeast(rows, shape, m_Dh.GetValue(), m_Weite1.GetValue(), m_Weite2.GetValue()) : 0;
    const QuerschnRow &r = rows[static_cast<size_t>(StepIndex(rows, found, dir, hadSize))];
    TakeTableSize(shape, r.weite1, r.weite2, m_Dh, m_Weite1, m_Weite2);
    if (r.wa > 0.0 && m_DickeInnen.GetState() != WS_EINGABE)
        m_DickeInnen.SetValue(r.wa);
    m_QFormSchacht.SetValue(r.qformS);
    TakeTableSize(r.qformS, r.w1s, r.w2s, m_DhSchacht, m_Weite1Schacht, m_Weite2Schacht);
    if (r.waS > 0.0 && m_DickeSchacht.GetState() != WS_EINGABE)
        m_DickeSchacht.SetValue(r.waS);
}

void CRohr::GetNextQuerschnitt(int dir, int shape, double *d, double *w2, double *w1, bool shaft) {
    double dd = d ? *d : 0.0, a1 = w1 ? *w1 : 0.0, a2 = w2 ? *w2 : 0.0;
    std::vector<QuerschnRow> rows;
    const long sys = shaft ? GetSchachtSysNr() : GetSysNr();
    if (CollectSizes(sys, shape, rows) && !rows.empty()) {
        const bool hadSize = dd != 0.0 || a1 != 0.0 || a2 != 0.0;
        const int found = hadSize ? FindAtLeast(rows, shape, dd, a1, a2) : 0;
        const QuerschnRow &r = rows[static_cast<size_t>(StepIndex(rows, found, dir, hadSize))];
        if (shape == 0) {
            if (d)
                *d = r.weite1;
        } else if (shape == 1) {
            if (w1)
                *w1 = r.weite1;
        } else {
            if (w1)
                *w1 = r.weite1;
            if (w2)
                *w2 = r.weite2;
        }
        return;
    }
    // no table sizes of the shape: the lists of INNENTAB.INI
    auto step = [dir](const std::vector<double> *list, double v, double *out) {
        if (!list || !out)
            return;
        if (dir == 0) {
            for (double x : *list)
                if (x > v) {
                    *out = x;
                    return;
                }
        } else {
            for (auto it = list->rbegin(); it != list->rend(); ++it)
                if (*it < v) {
                    *out = *it;
                    return;
                }
        }
    };
    if (shape == 0) {
        step(g_Rund.get(), dd, d);
    } else if (shape == 1) {
        step(g_Quadrat.get(), a1, w1);
    } else if (g_Paare) {
        const InnenTabPaar current{a1, a2};
        const InnenTabPaar *chosen = nullptr;
        if (dir == 0) {
            for (const InnenTabPaar &p : *g_Paare)
                if (CompareInnenTabPairs(p, current) > 0) {
                    chosen = &p;
                    break;
                }
        } else {
            for (auto it = g_Paare->rbegin(); it != g_Paare->rend(); ++it)
                if (CompareInnenTabPairs(*it, current) < 0) {
                    chosen = &*it;
                    break;
                }
        }
        if (chosen) {
            if (w1)
                *w1 = chosen->w1;
            if (w2)
                *w2 = chosen->w2;
        }
    }
}

double CRohr::FindNearestTableSize(double t, double *shaftSize) {
    if (t == -1.0)
        t = m_Dh.GetValue();
    CQuerschnTable *tab = QuerschnTable();
    if (!tab)
        return t;
    tab->Data().select(tab->tagPRIMARY);
    const Cond4 query = Cond4::number("SYSNR", Cond4::Eq, GetSysNr()) &&
                        Cond4::number("QFORM", Cond4::Eq, m_QForm.GetValue());
    if (tab->SetQuery(query, "WEITE1") != r4success)
        return t;
    int rc = tab->Relation().top();
    if (rc != r4success)
        return t;
    double p = 999999.99, pS = 0.0, last = t;
    for (; rc == r4success; rc = tab->Relation().skip(1)) {
        const double w = tab->WEITE1.getDouble();
        const double ws = tab->W1_S.getDouble();
        last = w;
        if (w == t) {
            if (shaftSize)
                *shaftSize = ws;
            return t;
        }
        if (w < t) {
            p = w;
            pS = ws;
            continue;
        }
        if (w == 0.0)
            return 0.0;
        if (std::fabs(t - p) <= w - t) {
            if (shaftSize)
                *shaftSize = pS;
            return p;
        }
        if (shaftSize)
            *shaftSize = ws;
        return w;
    }
    return last;
}

void CRohr::EstimateQuerschnitt(int shape, double m, double *d, double *w1, double *w2, double *area,
                                double *perimeter) {
    double a = 0.24 * std::pow(m, 0.7);
    if (area)
        *area = a;
    double dd = std::sqrt(4.0 * a / 3.141592654);
    double s = dd;
    GetNextQuerschnitt(1, shape, &s, w2, w1, false);
    double l = s;
    GetNextQuerschnitt(0, shape, &l, w2, w1, false);
    dd = std::fabs(dd - l) <= std::fabs(dd - s) ? l : s;
    double A = 0.0, U = 0.0, Dh = dd;
    ComputeRoundCrossSection(dd, w1 ? *w1 : 0.0, w2 ? *w2 : 0.0, shape, A, U, Dh);
    if (area)
        *area = A;
    if (perimeter)
        *perimeter = U;
    if (d)
        *d = Dh;
}

bool CRohr::IsQuerschnittInTable() {
    if (m_HerstellerSys == 0)
        return true;
    const int shape = m_QForm.GetValue();
    const double first = shape <= 1 ? m_Dh.GetValue() : m_Weite1.GetValue();
    const double second = shape <= 1 ? 0.0 : m_Weite2.GetValue();
    QuerschnRow r;
    return SeekFindWa(GetSysNr(), shape, first, second, r);
}

void CRohr::GetWallThicknessFromTable(double *total, double *wa) {
    const int shape = m_QForm.GetValue();
    const double first = shape <= 1 ? m_Dh.GetValue() : m_Weite1.GetValue();
    const double second = shape <= 1 ? 0.0 : m_Weite2.GetValue();
    QuerschnRow r;
    if (!SeekFindWa(GetSysNr(), shape, first, second, r))
        return;
    if (r.w1s == 0.0) {
        if (r.wa != 0.0 && wa)
            *wa = r.wa;
        return;
    }
    if (r.wa > 0.0 && wa)
        *wa = r.wa;
    if (r.waS > 0.0) {
        if (m_Bauart == 3) {
            // In a concentric section the fifth layer is the shaft around the annular gap, and
            // the gap and the pipe are layers of their own: the shaft keeps its own wall. The
            // whole thickness from the flue to the shaft's outside would count the gap and the
            // pipe twice and make the shaft's outer diameter that of a far larger one.
            if (total && GetSchachtSysNr() == GetSysNr())
                *total = r.waS;
            return;
        }
        const double t = RoundTo((r.w1s - r.weite1) * 0.5 + r.waS, 1000);
        double *target = m_Bauart != 0 ? total : wa;
        if (target)
            *target = t;
    }
}

// ---------------------------------------------------------------- setting the cross-section

bool CRohr::SetCrossSection(double d, double w1, double w2, int shape, double dS, double w1S, double w2S,
                            int shapeS) {
    m_Dh.SetValue(d);
    m_Weite1.SetValue(w1);
    m_Weite2.SetValue(w2);
    m_QForm.SetValue(shape);
    UpdateCrossSection(m_QForm.GetValue(), m_Dh, m_Weite1, m_Weite2, m_Wangendicke.GetValue(), m_A, m_U, m_Ua,
                       m_Dha);
    if (m_Bauart != 0) {
        m_DhSchacht.SetValue(dS);
        m_QFormSchacht.SetValue(shapeS);
        m_Weite1Schacht.SetValue(w1S);
        m_Weite2Schacht.SetValue(w2S);
    }
    return UpdateShaftGeometry() != 0;
}

bool CRohr::FollowLockedShaft() {
    if (!HasShaftTable() || m_SchachtFrei != 0 || !LoadShaftFromTable())
        return false;
    UpdateCrossSection(m_QFormSchacht.GetValue(), m_DhSchacht, m_Weite1Schacht, m_Weite2Schacht,
                       m_DickeSchacht.GetValue(), m_ASchacht, m_USchacht, m_UaSchacht, m_DhaSchacht);
    return true;
}

void CRohr::TakeLockedSystemSize() {
    if (GetOwnerStatus() == VRQ_UNGEPRUEFT)
        StepQuerschnitt(-1);
    else
        FollowLockedShaft();
}

int CRohr::UpdateShaftGeometry() {
    if (m_Bauart == 0)
        return 1;
    FollowLockedShaft();
    if (CalcRingSpalt() - m_DickeDaemm.GetValue() < 0.0)
        return 0;
    SetAirGapLayer();
    if (m_WandArt.GetValue() == 6)
        return 1;
    if (m_Bauart == 2)
        m_Wangendicke.SetValue(m_DickeInnen.GetValue() + m_DickeDaemm.GetValue());
    else
        m_Wangendicke.SetValue((m_DhSchacht.GetValue() - m_Dh.GetValue()) * 0.5 + m_DickeSchacht.GetValue());
    return 1;
}

bool CRohr::LoadShaftFromTable() {
    const int shape = m_QForm.GetValue();
    const double first = shape == 0 ? m_Dh.GetValue() : m_Weite1.GetValue();
    const double second = shape <= 1 ? 0.0 : m_Weite2.GetValue();
    QuerschnRow r;
    if (!SeekFindWa(GetSysNr(), shape, first, second, r) || r.w1s <= 0.0)
        return false;
    m_QFormSchacht.SetValue(r.qformS);
    TakeTableSize(r.qformS, r.w1s, r.w2s, m_DhSchacht, m_Weite1Schacht, m_Weite2Schacht);
    if (r.waS != 0.0 && m_DickeSchacht.GetState() != WS_EINGABE)
        m_DickeSchacht.SetValue(r.waS);
    if (r.wa != 0.0 && m_DickeInnen.GetState() != WS_EINGABE)
        m_DickeInnen.SetValue(r.wa);
    return true;
}

bool CRohr::LoadInnerFromTable() {
    CQuerschnTable *t = QuerschnTable();
    if (!t)
        return false;
    t->Data().select(t->tagK_SYS);
    const CString key = CString::Formatted("%5ld", static_cast<long>(GetSysNr()));
    bool result = false;
    const int shapeS = m_QFormSchacht.GetValue();
    for (int rc = t->Data().seek(key.view()); rc == r4success; rc = t->Data().seekNext(key.view())) {
        const QuerschnRow r = ReadRow(*t);
        if (r.qformS != shapeS || shapeS < 0 || shapeS > 3)
            continue;
        bool match = false;
        if (shapeS == 0)
            match = r.w1s == m_DhSchacht.GetValue();
        else if (shapeS == 1)
            match = r.w1s == m_Weite1Schacht.GetValue();
        else
            match = (r.w1s == m_Weite1Schacht.GetValue() && r.w2s == m_Weite2Schacht.GetValue()) ||
                    (r.w2s == m_Weite1Schacht.GetValue() && r.w1s == m_Weite2Schacht.GetValue());
        if (!match)
            continue;
        m_QForm.SetValue(r.qform);
        TakeTableSize(r.qform, r.weite1, r.weite2, m_Dh, m_Weite1, m_Weite2);
        if (r.wa != 0.0 && m_DickeInnen.GetState() != WS_EINGABE)
            m_DickeInnen.SetValue(r.wa);
        result = true;
        break;
    }
    t->Data().select(t->tagPRIMARY);
    return result;
}

// ---------------------------------------------------------------- annular gap

double CRohr::CalcRingSpalt() {
    int n = 1;
    if (!m_IstVerb) {
        CAufBauE *aufbau = AufBauE();
        if (aufbau && aufbau->m_Hosenstueck.GetValue() != 0 && aufbau->m_HosenEinsatz.GetValue() == 0)
            n = 2;
    }
    const double t = m_DickeInnen.GetValue();
    const double D = m_DhSchacht.GetValue(), S1 = m_Weite1Schacht.GetValue(), S2 = m_Weite2Schacht.GetValue();
    const double d = m_Dh.GetValue(), a1 = m_Weite1.GetValue(), a2 = m_Weite2.GetValue();
    const double amax = a2 > a1 ? a2 : a1;
    const int shaft = m_QFormSchacht.GetValue(), pipe = m_QForm.GetValue();
    if (shaft < 0 || shaft > 3 || pipe < 0 || pipe > 3)
        return 0.0;
    if (shaft == 0) {
        switch (pipe) {
        case 0:
            return (D - n * d - 2.0 * t) / 2.0;
        case 1:
            return (D - n * std::sqrt(2.0 * a1 * a1) - 2.0 * t) / 2.0;
        case 2:
            return (D - n * std::sqrt(a1 * a1 + a2 * a2) - 2.0 * t) / 2.0;
        default:
            return (D - n * amax - 2.0 * t) / 2.0;
        }
    }
    if (shaft == 1)
        return (S1 - n * (pipe <= 1 ? d : amax) - 2.0 * t) / 2.0;
    // rectangular or oval shaft: the pipe extends e1 along the first side and e2 along the
    // second; two pipes stand side by side along the longer side of the shaft
    const double e1 = pipe <= 1 ? d : a1;
    const double e2 = pipe <= 1 ? d : a2;
    if (n == 1)
        return (std::min(S1 - e1, S2 - e2) - 2.0 * t) / 2.0;
    const double clear = S1 >= S2 ? std::min(S1 - 2.0 * e1, S2 - e2) : std::min(S1 - e1, S2 - 2.0 * e2);
    return (clear - 2.0 * t) / 2.0;
}

void CRohr::SetAirGapLayer() {
    double x = CalcRingSpalt() - m_DickeDaemm.GetValue();
    if (x <= 0.0) {
        m_Wand.m_Schicht[3].m_Dicke.SetValue(0.0);
        return;
    }
    // The gap at six decimals, as the range check of the layer keeps a thickness: a gap
    // stored with the last bit of its subtraction would change at the next check of the page.
    x = CWerte::SixDecimals(x);
    // The same gap is only brought to that form: refilling the layer from its material would
    // change the project for a difference of rounding.
    SCHICHT &gap = m_Wand.m_Schicht[3];
    if (gap.m_nLuft && std::fabs(gap.m_Dicke.GetValue() - x) <= 1e-9) {
        if (gap.m_Dicke.GetValue() != x)
            gap.m_Dicke.SetValue(x);
        return;
    }
    const int material = theApp.GetProfileInt("Material", "Luft", 40);
    m_Wand.SetLayerValue(3, material, x);
    m_Wand.SetMaterialNr(3, material);
}

CString CRohr::CheckInnerFitsShaft(CString *out, CIdList *failed, int *flag) {
    CString text;
    if (CalcRingSpalt() - m_DickeDaemm.GetValue() < 0.0) {
        text = LoadStringId(144) + "\r\n";
        if (flag)
            *flag = 1;
        if (failed)
            failed->push_back(m_QForm.GetValue() != 0 ? m_Weite1.GetControlId() : m_Dh.GetControlId());
    }
    if (out)
        *out = text;
    return text;
}

namespace {
// "Schacht nicht gewählt: ..." on the shaft's list of the construction page.
constexpr unsigned kMsgShaftMissing = 29253;
// "Eingegebener Durchmesser nicht im Lieferprogramm."
constexpr unsigned kMsgSizeNotListed = 10141;
// "Einsatzrohr nicht gewählt: ..." on the inner pipe's list of the construction page.
constexpr unsigned kMsgInnerMissing = 29254;
} // namespace

bool CRohr::IsShaftMissing() const {
    if (m_Bauart == 0 || m_Wand.m_nLas != 0)
        return false;
    const SCHICHT &shaft = m_Wand.m_Schicht[CWdw::kSchichten - 1];
    CString name = shaft.m_Name.GetValue();
    name.Trim();
    return name.IsEmpty() && shaft.m_nSysNr <= 0 && shaft.m_Dicke.GetValue() <= 0.0;
}

bool CRohr::IsLockedSizeUnlisted() {
    if (!HasShaftTable() || m_SchachtFrei != 0 || GetSysNr() <= 0)
        return false;
    const int shape = m_QForm.GetValue();
    CWDouble &size = shape == QF_RUND ? m_Dh : m_Weite1;
    const double first = size.GetValue();
    const double second = shape <= QF_QUADRAT ? 0.0 : m_Weite2.GetValue();
    // no size typed yet, or one outside its range, is the range check's business
    if (first <= 0.0 || size.IsOutOfRange())
        return false;
    QuerschnRow row;
    return !SeekFindWa(GetSysNr(), shape, first, second, row);
}

CString CRohr::CheckShaftChoice(CIdList *failed, int *flag) {
    if (!IsShaftMissing())
        return CString();
    if (failed)
        failed->push_back(m_Wand.m_Schicht[CWdw::kSchichten - 1].m_Name.GetControlId());
    if (flag)
        *flag = 1;
    return LoadStringId(kMsgShaftMissing) + "\r\n";
}

bool CRohr::IsInnerSystemUnsuitable() {
    const SCHICHT &inner = m_Wand.m_Schicht[0];
    // a material, or a name the user typed for a connecting piece, is no system of the table
    if (inner.m_nSysNr <= 0 || (m_IstVerb && !inner.m_nTempAbh))
        return false;
    CString name = inner.m_Name.GetValue();
    name.Trim();
    if (name.IsEmpty())
        return true;
    CBauartTable *t = BauartTable();
    if (!t)
        return false;
    Data4 &d = t->Data();
    const long at = d.recNo();
    bool admitted = true;
    {
        CTagRestore restore(d);
        d.select(t->tagKEY_SYS);
        // a system the tables do not hold is told by the input check on its own
        if (d.seekDouble(inner.m_nSysNr) == r4success)
            // an air-flue system that brings the whole wall is chosen on the shaft's list
            admitted = AcceptsBauart() || (m_Wand.m_nLas != 0 && AcceptsShaftBauart());
    }
    // the construction page reads the record it stands on
    if (at > 0)
        d.go(at);
    return !admitted;
}

CString CRohr::CheckInnerChoice(CIdList *failed, int *flag) {
    if (!IsInnerSystemUnsuitable())
        return CString();
    if (failed)
        failed->push_back(m_Wand.m_Schicht[0].m_Name.GetControlId());
    if (flag)
        *flag = 1;
    return LoadStringId(kMsgInnerMissing) + "\r\n";
}

CString CRohr::CheckLockedSize(CIdList *failed, int *flag) {
    if (!IsLockedSizeUnlisted())
        return CString();
    if (failed)
        failed->push_back(m_QForm.GetValue() != QF_RUND ? m_Weite1.GetControlId() : m_Dh.GetControlId());
    if (flag)
        *flag = 1;
    return LoadStringId(kMsgSizeNotListed) + "\r\n";
}

CString CRohr::CheckChoicesAndWall(CIdList *failed, int *flag, bool *sizeUnlisted) {
    SCHICHT &shaft = m_Wand.m_Schicht[CWdw::kSchichten - 1];
    const bool shaftMissing = IsShaftMissing();
    *sizeUnlisted = IsLockedSizeUnlisted();
    CString text = CheckInnerChoice(failed, flag);
    text += CheckShaftChoice(failed, flag);
    if (m_Bauart != 0)
        shaft.m_nInUse = shaftMissing ? 0 : 1;
    CString wall;
    if (m_Wand.CheckLimits(&wall, failed) && flag)
        *flag = 1;
    text += wall;
    if (m_Bauart != 0)
        shaft.m_nInUse = 1;
    return text;
}

std::vector<CWerte *> CRohr::WallRangeCheckedValues() {
    SCHICHT &shaft = m_Wand.m_Schicht[CWdw::kSchichten - 1];
    const int inUse = shaft.m_nInUse;
    if (m_Bauart != 0)
        shaft.m_nInUse = IsShaftMissing() ? 0 : 1;
    std::vector<CWerte *> values = m_Wand.RangeCheckedValues();
    shaft.m_nInUse = inUse;
    return values;
}

namespace {

// The zones of a section: each as a share and as a length, with their names in the listing.
struct ZoneValues {
    CWDouble CRohr::*share;
    CWDouble CRohr::*length;
    unsigned shareName, lengthName;
};
constexpr ZoneValues kZoneValues[] = {{&CRohr::m_AnteilFrei, &CRohr::m_LFrei, 10163, 10165},
                                      {&CRohr::m_AnteilKalt, &CRohr::m_LKalt, 10164, 10166},
                                      {&CRohr::m_AnteilWarm, &CRohr::m_LWarm, 10926, 10928}};

} // namespace

std::vector<CWerte *> CRohr::ZoneOtherNumbers() {
    // the warm zone beside a ventilated room is entered (beside one that is not it is the rest)
    if (DocQuery::RoomVentilated(GetId1()))
        return {m_LaengenEingabe ? &m_LWarm : &m_AnteilWarm};
    return {};
}

bool CRohr::ZonesOutOfRange() const {
    const bool lengths = m_LaengenEingabe != 0;
    const CWDouble &kalt = lengths ? m_LKalt : m_AnteilKalt;
    const CWDouble &frei = lengths ? m_LFrei : m_AnteilFrei;
    const CWDouble &warm = lengths ? m_LWarm : m_AnteilWarm;
    return kalt.IsOutOfRange() || frei.IsOutOfRange() || warm.IsOutOfRange() || ZoneSum(frei).IsOutOfRange();
}

CWDouble CRohr::ZoneSum(const CWDouble &like) const {
    CWDouble sum(like);
    if (m_LaengenEingabe) {
        sum.SetValue(m_LKalt.GetValue() + m_LFrei.GetValue() + m_LWarm.GetValue());
        sum.SetMax(m_L.GetValue());
    } else {
        sum.SetValue(m_AnteilKalt.GetValue() + m_AnteilFrei.GetValue() + m_AnteilWarm.GetValue());
        sum.SetMax(100.0);
    }
    sum.SetState(WS_EINGABE);
    return sum;
}

std::vector<CWerte *> CRohr::OtherNumbers() {
    std::vector<CWerte *> values = m_Wand.OtherNumbers();
    // beside a shaft the air gap's thickness follows the other layers (the page shows it only)
    if (m_Bauart != 0)
        std::erase(values, &m_Wand.m_Schicht[3].m_Dicke);
    for (CWerte *v : ZoneOtherNumbers())
        values.push_back(v);
    return values;
}

std::vector<CWerte *> CRohr::IdleNumbers() {
    return m_Zeta.IdleNumbers();
}

std::vector<CVRQBase::CHiddenNumber> CRohr::HiddenNumbers() {
    std::vector<CHiddenNumber> numbers{{m_A.GetValue(), LoadStringId(29337)},
                                       {m_U.GetValue(), LoadStringId(10135)}};
    // the zones as the pages do not show them (lengths beside shares entered, or shares beside
    // lengths), the room's rest, and the warm rest beside a room that is not ventilated
    const bool lengths = m_LaengenEingabe != 0;
    const bool ventilated = DocQuery::RoomVentilated(GetId1());
    for (const ZoneValues &z : kZoneValues) {
        numbers.push_back({(this->*(lengths ? z.share : z.length)).GetValue(),
                           LoadStringId(lengths ? z.shareName : z.lengthName)});
        if (!ventilated && z.share == &CRohr::m_AnteilWarm)
            numbers.push_back({(this->*(lengths ? z.length : z.share)).GetValue(),
                               LoadStringId(lengths ? z.lengthName : z.shareName)});
    }
    numbers.push_back({m_AnteilRaum.GetValue(), LoadStringId(10927)});
    numbers.push_back({m_LRaum.GetValue(), LoadStringId(10929)});
    for (const CHiddenNumber &h : m_Wand.HiddenNumbers())
        numbers.push_back(h);
    // where the flue gas enters, the junction takes the angle of the first fitting, whatever
    // its type (the fittings' page shows and checks it only for a computed fitting it counts)
    if (m_HatEintritt && !InletAngleShown())
        numbers.push_back({m_Zeta.Eintrag(0).m_Winkel.GetValue(), LoadStringId(29344)});
    // the supply air of a duct no page of the section edits: the loss takes its temperature
    if (CWDouble *t = UneditedDuctTemperature())
        numbers.push_back({t->GetValue(), LoadStringId(10357)});
    if (m_Bauart != 0) {
        numbers.push_back({m_Wand.m_Schicht[3].m_Dicke.GetValue(),
                           m_Wand.m_Schicht[3].m_Name.GetValue() + " - " + LoadStringId(10148)});
        numbers.push_back({m_DickeInnen.GetValue(), LoadStringId(29334)});
        numbers.push_back({m_DickeDaemm.GetValue(), LoadStringId(29335)});
        numbers.push_back({m_DickeSchacht.GetValue(), LoadStringId(29336)});
        numbers.push_back({m_RauigkeitAussen.GetValue(), LoadStringId(10154)});
    }
    return numbers;
}

void CRohr::RenewHiddenNumbers() {
    CVRQBase::RenewHiddenNumbers();
    m_Wand.RenewHiddenNumbers();
    // a zone's other form follows the one the pages show, and the rests follow the zones, as an
    // entry of the zone gives them
    const bool lengths = m_LaengenEingabe != 0;
    const double L = m_L.GetValue();
    bool rest = !std::isfinite(m_AnteilRaum.GetValue()) || !std::isfinite(m_LRaum.GetValue());
    for (const ZoneValues &z : kZoneValues) {
        CWDouble &shown = this->*(lengths ? z.length : z.share);
        CWDouble &other = this->*(lengths ? z.share : z.length);
        if (std::isfinite(other.GetValue()))
            continue;
        if (!lengths)
            other.SetValue(shown.GetValue() * L / 100.0);
        else if (L != 0.0)
            other.SetValue(shown.GetValue() * 100.0 / L);
        else
            other.SetValue(0.0);
        rest = rest || z.share == &CRohr::m_AnteilWarm;
    }
    if (!std::isfinite(m_AnteilWarm.GetValue()) || !std::isfinite(m_LWarm.GetValue()))
        rest = true;
    if (rest)
        UpdateZoneLengths();
    // the angle where the flue gas enters, where no field shows it: the one the program gives
    // the fitting there
    if (m_HatEintritt && !InletAngleShown() && !std::isfinite(m_Zeta.Eintrag(0).m_Winkel.GetValue())) {
        double angle = 0.0;
        if (InletFittingAngle(angle))
            m_Zeta.Eintrag(0).m_Winkel.SetValue(angle);
    }
    // the outer roughness follows the inner one unless it came with a construction
    if (m_Bauart != 0 && !std::isfinite(m_RauigkeitAussen.GetValue()))
        m_RauigkeitAussen.SetValue(m_Rauigkeit.GetValue());
    // a duct's supply air no page edits: that of a new duct
    if (CWDouble *t = UneditedDuctTemperature(); t && !std::isfinite(t->GetValue()))
        if (const std::unique_ptr<IVerbLuft> fresh = IVerbLuft::Create(m_pAufBauE))
            if (const CWDouble *f = fresh->SupplyAirTemperature())
                t->SetValue(f->GetValue());
}

CWDouble *CRohr::UneditedDuctTemperature() {
    if (!m_pVerbLuft)
        return nullptr;
    const std::vector<CVRQBase *> parts = RangeCheckedParts();
    if (std::find(parts.begin(), parts.end(), m_pVerbLuft.get()) != parts.end())
        return nullptr;
    return m_pVerbLuft->SupplyAirTemperature();
}

bool CRohr::IsWithinGrenzWdw() {
    if (theApp.GetProfileInt("Global", "RingSpalt", 1) != 0)
        return false;
    if (m_Bauart != 3)
        return false;
    // Worked out on a copy: the test runs at every save and must leave the wall's results of
    // the last calculation as they are.
    CWdw wand;
    wand.CopyFrom(m_Wand);
    wand.CalcThermalResistance(m_Dh.GetValue(), m_Dh.GetValue(), m_QForm.GetValue(), 400.0, 0.0, 0.0, 200.0,
                               1.0, 3);
    const double limit = StringToDouble(theApp.GetProfileString("WDW", "GrenzWDW", "0.65"));
    return wand.m_Wdw.GetValue() <= limit;
}

void CRohr::SelectBauartByWdw() {
    if (GetSysNr() <= 0 || m_Bauart != 0)
        return;
    CBauartTable *t = BauartTable();
    if (!t)
        return;
    // "%6.3f" of the current resistance: the comparison is made at three decimals
    const Cond4 query =
        GetBauartFilter(m_HerstellerSys) && Cond4::number("WDW", Cond4::Gt, RoundTo(m_Wdw.GetValue(), 1000));
    if (t->SetQuery(query, "WDW") != r4success)
        return;
    if (t->Relation().top() != r4success)
        return;
    double rauh = m_Rauigkeit.GetValue(), rausen = m_RauigkeitAussen.GetValue(),
           rschacht = m_RauigkeitSchacht.GetValue();
    if (m_Wand.SetLayerFromMaterial(0, t->Data().recNo(), &rauh, &rausen, &rschacht, 0) == 0) {
        m_Rauigkeit.SetValue(rauh);
        m_RauigkeitAussen.SetValue(rausen);
        m_RauigkeitSchacht.SetValue(rschacht);
    }
}

// ---------------------------------------------------------------- constructions

bool CRohr::TakeOverBauart(long recNo, int layer) {
    if (layer != 0 && layer != CWdw::kSchichten - 1)
        return false;
    BauartRecord rec;
    if (ModelTables().ReadBauart(recNo, rec) != 0)
        return false;
    double rauh = 0.0, rausen = 0.0, rschacht = 0.0;
    if (m_Wand.SetLayerFromMaterial(layer, recNo, &rauh, &rausen, &rschacht, GetBauart()) != 0)
        return false;
    // the wall is calculated from its layers from now on
    m_SchichtModus.SetValue(1);
    m_WandArt.SetValue(6);
    m_Wdw.SetState(WS_ERGEBNIS);

    auto take = [](CWDouble &v, double value) {
        if (value > 0.0) {
            v.SetValue(value);
            v.SetState(WS_PROGRAMM);
        } else {
            v.SetState(WS_EINGABE);
        }
    };
    if (m_Wand.m_nLas != 0) {
        // an air-flue system brings inner pipe, gap and shaft: all three roughness values
        for (auto [v, value] :
             {std::pair{&m_Rauigkeit, rauh}, {&m_RauigkeitAussen, rausen}, {&m_RauigkeitSchacht, rschacht}}) {
            v->SetValue(value);
            v->SetState(WS_PROGRAMM);
        }
        m_HerstellerSys = rec.hersteller;
        m_HerstellerSysSchacht = 0;
        TakeLockedSystemSize();
    } else if (layer == 0) {
        take(m_Rauigkeit, rauh);
        take(m_RauigkeitAussen, rausen);
        m_HerstellerSys = rec.hersteller;
    } else {
        take(m_RauigkeitSchacht, rauh);
        m_HerstellerSysSchacht = rec.hersteller;
    }

    // the wall thickness: inner pipe and insulation, with gap and shaft for the kinds whose
    // shaft belongs to the wall
    const SCHICHT *L = m_Wand.m_Schicht;
    double wall = L[0].m_Dicke.GetValue() + L[1].m_Dicke.GetValue() + L[2].m_Dicke.GetValue();
    if (m_Bauart == 0 || m_Bauart == 1)
        wall += L[3].m_Dicke.GetValue() + L[4].m_Dicke.GetValue();
    const int state = m_Wangendicke.GetState();
    m_Wangendicke.SetValue(wall);
    m_Wangendicke.SetState(state);
    if (m_Bauart != 0) {
        m_DickeInnen.SetValue(L[0].m_Dicke.GetValue());
        m_DickeDaemm.SetValue(L[1].m_Dicke.GetValue() + L[2].m_Dicke.GetValue());
        m_DickeSchacht.SetValue(L[4].m_Dicke.GetValue());
    }
    UpdateCrossSection(m_QForm.GetValue(), m_Dh, m_Weite1, m_Weite2, m_Wangendicke.GetValue(), m_A, m_U, m_Ua,
                       m_Dha);
    return true;
}

bool CRohr::TakeOverBauartBySysNr(int sysnr, int layer) {
    long recNo = 0;
    if (ModelTables().FindBauartBySysNr(sysnr, &recNo) != 0)
        return false;
    return TakeOverBauart(recNo, layer);
}
