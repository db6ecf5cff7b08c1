// Multiple occupancy in the document: the take-over of a changed make-up with the removal of
// what a smaller make-up no longer has (the structure itself is built by CStructureBuilder),
// the collection of the result record, the internal-values listing and the cross-section
// optimisation step.

#include <algorithm>
#include <cmath>

#include "components/CUeberStroem.h"
#include "document/COrvalinDoc.h"
#include "document/StructureBuilderIntern.h"
#include "model/CGrunddaten.h"
#include "model/CRechnen.h"
#include "model/CrossSection.h"
#include "platform/mfc/Exceptions.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "values/SafeFormat.h"

namespace {

using orv::structure::kNeuPruefen;
constexpr int kIterLimit = 250;

void SetCell(CBelegTabelle &t, int i, int j, int value) {
    if (t.Inside(i, j))
        t.At(i, j).SetValue(value);
}

// Deletes every element for which pred holds; returns how many.
template <class T, class P> int DeleteWhere(CTypedObArray<T> &array, P &&pred) {
    int n = 0;
    for (int i = array.GetSize() - 1; i >= 0; --i)
        if (pred(*array.GetAtOrNull(i))) {
            array.RemoveAt(i);
            ++n;
        }
    return n;
}

CString FormatId(unsigned id, int value) {
    return FormatMessageText(LoadStringId(id), {static_cast<long long>(value)});
}

CString FormatPair(unsigned id, int a, int b) {
    return FormatMessageText(LoadStringId(id), {static_cast<long long>(a), static_cast<long long>(b)});
}

} // namespace

// ---------------------------------------------------------------- make-up take-over

void COrvalinDoc::AdjustBelegungMF(CAufBauE &neu) {
    CAufBauE &cur = m_AufBauE;
    const int belegungen = std::min<int>(neu.m_AnzBelegungen.GetValue(), cur.m_AnzBelegungen.GetValue());
    // The limit of every occupancy is found before the chain is taken apart: the piece
    // that leads to the first heat generator removed decides which pieces go with it.
    std::vector<int> limit(static_cast<size_t>(std::max(0, belegungen)), 99);
    std::vector<bool> shrinks(limit.size(), false);
    for (int i = 0; i < belegungen; ++i) {
        const int d = neu.GetAnzahl(i);
        if (d >= cur.GetAnzahl(i))
            continue;
        shrinks[static_cast<size_t>(i)] = true;
        for (const auto &w : m_arWaerme) {
            if (w->GetId1() != i + 1 || w->GetId2() <= d)
                continue;
            for (const auto &v : m_arVerb)
                if (v->GetBranch() == w.get()) {
                    limit[static_cast<size_t>(i)] = v->GetId2();
                    break;
                }
            break;
        }
    }
    bool unlinked = false;
    for (int i = 0; i < belegungen; ++i) {
        if (!shrinks[static_cast<size_t>(i)])
            continue;
        const int d = neu.GetAnzahl(i);
        DeleteWhere(m_arWaerme, [&](CWaerme &w) {
            if (w.GetId1() != i + 1 || w.GetId2() <= d)
                return false;
            if (!unlinked) {
                UnlinkChain();
                unlinked = true;
            }
            SetCell(neu.m_TabGruppeWrz, i, w.GetId2() - 1, 0);
            return true;
        });
        const int a = limit[static_cast<size_t>(i)];
        DeleteWhere(m_arVerb, [&](CVerb &v) {
            if (v.GetId1() != i + 1 || v.GetId2() < a)
                return false;
            SetCell(neu.m_TabGruppeVerb, i, v.GetId2() - 1, 0);
            return true;
        });
    }
}

void COrvalinDoc::AdjustSchornCountMF(CAufBauE &neu) {
    CAufBauE &cur = m_AufBauE;
    UnlinkChain();
    bool change = false, wrzChanged = false, verbChanged = false;
    const int newAbs = neu.m_AbsSchorn.GetValue();
    int curAbs = cur.m_AbsSchorn.GetValue();
    // a single project partly in a shaft has had its sections in the shaft placed at the top
    // already, as many as the shared chimney counts
    if (!m_bStrukturMehrfach && cur.HasConfigFlag(0x200))
        curAbs = std::min(curAbs + 1, newAbs);
    const int curN = cur.m_AnzBelegungen.GetValue(), newN = neu.m_AnzBelegungen.GetValue();
    if (newAbs < curAbs) {
        for (int i = 0; i < curAbs - newAbs; ++i) {
            const int id = curAbs + newN - i;
            for (int s = 0; s < m_arSchorn.GetSize(); ++s)
                if (m_arSchorn.GetAtOrNull(s)->GetId1() == id) {
                    m_arSchorn.RemoveAt(s);
                    SetCell(neu.m_TabGruppeSchorn, id - 1, 0, 0);
                    change = true;
                    break;
                }
        }
    } else if (newAbs > curAbs) {
        change = true;
    }
    if (newN < curN) {
        for (int o = newN + 1; o <= curN; ++o) {
            const int removed = DeleteWhere(m_arSchorn, [&](CSchorn &s) { return s.GetId1() == o; });
            if (removed == 0)
                continue;
            SetCell(neu.m_TabGruppeSchorn, o - 1, 0, 0);
            change = true;
            DeleteWhere(m_arWaerme, [&](CWaerme &w) {
                if (w.GetId1() != o)
                    return false;
                SetCell(neu.m_TabGruppeWrz, o - 1, w.GetId2() - 1, 0);
                wrzChanged = true;
                return true;
            });
            DeleteWhere(m_arVerb, [&](CVerb &v) {
                if (v.GetId1() != o)
                    return false;
                SetCell(neu.m_TabGruppeVerb, o - 1, v.GetId2() - 1, 0);
                verbChanged = true;
                return true;
            });
        }
    } else if (newN > curN) {
        wrzChanged = verbChanged = change = true;
    }
    auto recheck = [](auto &array) {
        for (const auto &p : array)
            if (p->GetOwnerStatus() == VRQ_OK)
                p->SetOwnerStatus(kNeuPruefen);
    };
    if (change)
        recheck(m_arSchorn);
    if (wrzChanged)
        recheck(m_arWaerme);
    if (verbChanged)
        recheck(m_arVerb);
}

void COrvalinDoc::ApplyAufBauE(CAufBauE *neu, int closeCode, int) {
    if (!neu || neu == &m_AufBauE)
        return;
    auto scope = Scoped();
    if (closeCode != 1) {
        m_AufBauE.InitGrunddaten();
        return;
    }
    CAufBauE &cur = m_AufBauE;
    if (*neu != cur || cur.GetInputStatus() == VRQ_UNGEPRUEFT) {
        if (!CountSingleInMulti(*neu)) {
            // the user keeps what a shared chimney cannot hold: the project stays a single one
            m_bMehrfach = 0;
            m_AufBauE.m_AnzBelegungen.SetValue(1);
            m_AufBauE.InitGrunddaten();
            return;
        }
        const bool switched = !m_bStrukturMehrfach;
        PlaceSingleInMulti(*neu);
        // A switch of the pressure mode, either way, reaches the heat generators and makes
        // every pipe section be checked again.
        const bool druckNeu = neu->m_Druck.GetValue() != 0, druckAlt = cur.m_Druck.GetValue() != 0;
        if (druckNeu || druckAlt) {
            SetWrzModeFlag(druckNeu);
            for (const auto &s : m_arSchorn)
                s->SetOwnerStatus(s->GetOwnerStatus() == VRQ_UNGEPRUEFT ? VRQ_UNGEPRUEFT : VRQ_FEHLER);
            for (const auto &v : m_arVerb)
                v->SetOwnerStatus(v->GetOwnerStatus() == VRQ_UNGEPRUEFT ? VRQ_UNGEPRUEFT : VRQ_FEHLER);
        }
        const int artAlt = cur.GetArrangement(), artNeu = neu->GetArrangement();
        if (artAlt != 0 && artNeu == 0)
            SaveOrRestoreSchornBauart(0, 0);
        else if (artAlt == 0 && artNeu != 0)
            SaveOrRestoreSchornBauart(1, 0);
        const bool lasNeu = neu->HasConfigFlag(0x10000), lasAlt = cur.HasConfigFlag(0x10000);
        if (lasNeu != lasAlt) {
            for (const auto &v : m_arVerb) {
                if (v->GetOwnerStatus() != VRQ_OK)
                    continue;
                v->SetOwnerStatus(kNeuPruefen);
                if (!lasNeu) {
                    v->m_HerstellerSysSchacht = 0;
                    v->m_Wand.m_Schicht[3] = SCHICHT();
                    v->m_Wand.m_Schicht[4] = SCHICHT();
                }
            }
        }
        AdjustBelegungMF(*neu);
        AdjustSchornCountMF(*neu);
        if (cur.m_Aufsatz.GetValue() != 0 && neu->m_Aufsatz.GetValue() == 0 && !m_arSchorn.IsEmpty()) {
            UnlinkChain();
            // the attachment goes: the top of a shared chimney, but the last section of a
            // single project that becomes one in the same step (its first is the lowest)
            m_arSchorn.RemoveAt(m_bStrukturMehrfach ? 0 : m_arSchorn.GetSize() - 1);
        }
        m_AufBauE.CopyFrom(*neu);
        SetModifiedFlag(true);
        RebuildStructure(true);
        if (switched)
            RederiveAfterOccupancySwitch();
    }
    m_AufBauE.InitGrunddaten();
}

// ---------------------------------------------------------------- results

bool COrvalinDoc::NoWrzCaseMarked(int caseIndex, bool second) const {
    for (const auto &w : m_arWaerme) {
        const CRechnen *r = w->GetFaelle(second ? 1 : 0).GetAtOrNull(caseIndex);
        if (r && r->m_nAbbruch != 0)
            return false;
    }
    return true;
}

void COrvalinDoc::CollectResultsMF() {
    CErgebnis_MF *R = m_SKopf.m_pErgebnisMF.get();
    if (!R)
        return;
    // the cells are this run's: solutions an earlier fan held back are not theirs
    R->ForgetHeldSolutions();
    const CAufBauE &a = m_AufBauE;
    // The single and limit passes store their first state; collecting advances the index to
    // the state of the last heat generator computed alone. The document takes the advanced
    // table at the end, as a project read from a file does (the file keeps the head's), so
    // the result dialogs count back from the same index after a run and after reading.
    int *F = m_SKopf.m_MFFall;
    struct Result {
        int id1 = 0, id2 = 0, ok = 0;
        double available = 0.0, demand = 0.0, mRef = 0.0, m = 0.0, pAir = 0.0;
    };
    auto fill = [&](int matrix, const Result &res, int ok, const CBelegTabelle &states) {
        CErgebnisMatrix &mx = R->GetMatrix(matrix);
        // the record's position pair is already counted from 0
        const int row = res.id1, col = res.id2;
        if (!mx.Inside(row, col))
            return;
        CErgebnisZelle &cell = mx.Cell(row, col);
        cell.m_dWert[0] = res.mRef;
        cell.m_dWert[1] = res.m;
        cell.m_dWert[2] = res.available;
        cell.m_dWert[3] = res.demand;
        cell.m_dWert[4] = res.pAir;
        cell.m_nLoesung = ok ? 1 : 0;
        cell.m_nModus = states.Get(row, col);
    };
    auto firstValue = [&](int matrix, const CWaerme &w, double value) {
        CErgebnisMatrix &mx = R->GetMatrix(matrix);
        if (mx.Inside(w.GetId1() - 1, w.GetId2() - 1))
            mx.Cell(w.GetId1() - 1, w.GetId2() - 1).m_dWert[0] = value;
    };
    for (const auto &w : m_arWaerme) {
        const int row = w->GetId1() - 1, col = w->GetId2() - 1;
        // A case the heat generator has no record of (its walks never reached it) is no
        // solution at its own cell; the zeroed position of the missing record would mark
        // another appliance's cell instead.
        auto ownCell = [&](Result &r) {
            r.id1 = row;
            r.id2 = col;
            r.ok = 0;
        };
        auto get = [&](int index, short code) {
            Result r;
            w->GetCaseResult(index, code, &r.id1, &r.id2, &r.available, &r.demand, &r.mRef, &r.m, &r.pAir,
                             &r.ok, kIterLimit);
            if (!w->GetFaelle(0).GetAtOrNull(index))
                ownCell(r);
            return r;
        };
        auto next = [&](int *pos, short code, Result &r) {
            const bool found = w->GetNextCaseResult(pos, code, &r.id1, &r.id2, &r.available, &r.demand,
                                                    &r.mRef, &r.m, &r.pAir, &r.ok, kIterLimit) != 0;
            if (!found)
                ownCell(r);
            return found;
        };
        const bool puMax = w->m_PuMaxFlag.GetValue() != 0;
        if (F[0] >= 0) {
            const Result r = get(F[0], 1);
            fill(CErgebnis_MF::MX_ALLE_VOLL, r, r.ok, a.m_TabVollAlle);
        }
        if (F[2] >= 0 && a.m_TabVollEinzel.Get(row, col) == 0) {
            Result r;
            next(&F[2], 1, r);
            fill(CErgebnis_MF::MX_EINZEL_VOLL, r, NoWrzCaseMarked(F[2], false) && r.ok, a.m_TabVollEinzel);
        }
        if (F[4] >= 0) {
            if (puMax) {
                Result r;
                next(&F[4], 129, r);
                fill(CErgebnis_MF::MX_GRENZ_VOLL, r, r.ok, a.m_TabMaxUnterdruck);
            } else {
                firstValue(CErgebnis_MF::MX_GRENZ_VOLL, *w, -1.0);
            }
        }
        if (F[1] >= 0) {
            const Result r = get(F[1], 2);
            fill(CErgebnis_MF::MX_ALLE_TEIL, r, r.ok, a.m_TabTeilAlle);
        }
        if (F[3] >= 0 && a.m_TabTeilEinzel.Get(row, col) == 0) {
            Result r;
            if (next(&F[3], 2, r))
                fill(CErgebnis_MF::MX_EINZEL_TEIL, r, NoWrzCaseMarked(F[3], false) && r.ok,
                     a.m_TabTeilEinzel);
            else
                firstValue(CErgebnis_MF::MX_EINZEL_TEIL, *w, -1.0);
        }
        if (F[5] >= 0) {
            if (puMax) {
                Result r;
                next(&F[5], 130, r);
                fill(CErgebnis_MF::MX_GRENZ_TEIL, r, r.ok, a.m_TabMaxUnterdruck);
            } else {
                firstValue(CErgebnis_MF::MX_GRENZ_TEIL, *w, -1.0);
            }
        }
    }
    for (const auto &s : m_arSchorn) {
        if (s->GetId1() == 0)
            continue;
        // a section without the record of the case keeps its own row
        const short ownRow = static_cast<short>(s->GetId1() - 1);
        short row = ownRow;
        double t = -999.0, limit = -999.0, x = 0.0, y = 0.0;
        // a case whose walks never succeeded left no record to check
        if (m_bTempFallBerechnet) {
            if (F[6] >= 0 && s->GetRechnenV(F[6]))
                s->GetWallTempCheck(F[6], &row, &t, &limit, &x, &y);
            else
                row = ownRow;
        }
        if (row >= 0 && row < R->GetAbschnittAnzahl()) {
            CErgebnisAbschnitt &rec = R->GetAbschnitt(row);
            rec.m_dWert[0] = t;
            rec.m_dWert[1] = limit;
            if (m_bTempFallBerechnet) {
                rec.m_dWert[4] = x;
                rec.m_dWert[5] = y;
            }
        }
        double v = 0.0, vMin = 0.0;
        if (F[0] >= 0 && s->GetRechnenS(F[0]))
            s->GetVelocityCheck(F[0], &row, &v, &vMin);
        else
            row = ownRow;
        if (row >= 0 && row < R->GetAbschnittAnzahl()) {
            CErgebnisAbschnitt &rec = R->GetAbschnitt(row);
            rec.m_dWert[2] = v;
            rec.m_dWert[3] = vMin;
            rec.m_nGeschrieben = 1;
        }
    }
    std::copy(std::begin(m_SKopf.m_MFFall), std::end(m_SKopf.m_MFFall), std::begin(m_MFFall));
}

// ---------------------------------------------------------------- internal values

std::vector<COrvalinDoc::CInternaColumn> COrvalinDoc::InternalValueColumns() const {
    const int *F = m_MFFall;
    std::vector<CInternaColumn> columns;
    // The passes run in a fixed order and each case takes the next record, so a pass's first
    // record follows the last of the passes before it. The single-appliance passes run one
    // case for each heat generator that the make-up's table lets work alone, in array order;
    // their stored index is not their first record (collecting the results moves it on).
    int next = 0;
    auto all = [&](int index, const CString &title) {
        if (index < 0)
            return;
        columns.push_back({title, index});
        next = index + 1;
    };
    auto alone = [&](int index, const CBelegTabelle &table, unsigned textId) {
        if (index < 0)
            return;
        for (const auto &w : m_arWaerme) {
            const int row = w->GetId1() - 1, col = w->GetId2() - 1;
            if (!table.Inside(row, col) || table.Get(row, col) != 0)
                continue;
            columns.push_back({FormatPair(textId, w->GetId1(), w->GetId2()), next++});
        }
    };
    all(F[0], LoadStringId(10077));
    all(F[1], LoadStringId(10078));
    alone(F[2], m_AufBauE.m_TabVollEinzel, 10079);
    alone(F[3], m_AufBauE.m_TabTeilEinzel, 10080);
    const bool ueberdruck = m_AufBauE.m_Druck.GetValue() != 0;
    const CWaerme *puMax = nullptr;
    for (const auto &w : m_arWaerme)
        if (w->m_PuMaxFlag.GetValue() != 0) {
            puMax = w.get();
            break;
        }
    if (puMax) {
        all(F[4], FormatPair(ueberdruck ? 10943 : 10931, puMax->GetId1(), puMax->GetId2()));
        all(F[5], FormatPair(ueberdruck ? 10944 : 10932, puMax->GetId1(), puMax->GetId2()));
    }
    all(F[6], LoadStringId(10081));
    return columns;
}

void COrvalinDoc::BuildInternalValuesTable(CAusgabeListe &lines, int &counter) {
    ++counter;
    AddAusgabeZeile(lines, counter, 0, 0, 0).m_Bezeichnung = LoadStringId(10076);
    const std::vector<CInternaColumn> columns = InternalValueColumns();
    // without the fan's operating switch only the first column is listed, and only the
    // columns listed are described
    const int n = m_Sauger.m_Merker1 != 0 ? static_cast<int>(columns.size())
                                          : std::min(static_cast<int>(columns.size()), 1);
    for (int i = 0; i < n; ++i) {
        CAusgabeZeile &line = AddAusgabeZeile(lines, counter, 0, 0, 1);
        line.m_Bezeichnung = FormatId(10082, i + 1);
        line.m_Wert1 = columns[static_cast<size_t>(i)].title;
    }
    // A block of up to five columns whose records follow one another is listed in one go; the
    // components list the records from the first index up to, not including, the end index.
    int first = 0;
    while (first < n) {
        int last = first;
        while (last + 1 < n && last + 1 - first < 5 &&
               columns[static_cast<size_t>(last + 1)].caseIndex ==
                   columns[static_cast<size_t>(last)].caseIndex + 1)
            ++last;
        CAusgabeZeile &header = AddAusgabeZeile(lines, counter, 0, 0, 0);
        for (int col = first; col <= last; ++col)
            header.Wert(col - first + 1) = FormatId(10082, col + 1);
        m_SKopf.AddInternaLines(columns[static_cast<size_t>(first)].caseIndex,
                                columns[static_cast<size_t>(last)].caseIndex + 1, counter, lines);
        first = last + 1;
    }
}

CString COrvalinDoc::ReplacePlaceholder(const CString &text, const CString &key, const CString &value) {
    const CString marker = "@" + key + "@";
    const int at = text.Find(marker);
    if (at < 0)
        return text;
    return text.Left(at) + value + text.Mid(at + marker.GetLength());
}

double COrvalinDoc::AverageForLayout(double x, double y) const {
    switch (static_cast<unsigned>(m_AufBauE.m_Config.GetValue())) {
    case 0x20001130u:
    case 0x20001230u:
    case 0x20010000u:
    case 0x20010130u:
    case 0x20010230u:
    case 0x20012000u:
    case 0x20012110u:
    case 0x20012120u:
        return (x + y) * 0.5;
    default:
        return y;
    }
}

// ---------------------------------------------------------------- cross-section optimisation

int COrvalinDoc::OptimiseQuerschnittMF(double &d, double &w1, double &w2) {
    if (m_arSchorn.IsEmpty())
        return 0;
    CQuerschnittMF &last = m_LetzterQuerschnittMF;
    bool forced = false;
    if (d == 0.0 && w1 == 0.0 && w2 == 0.0) {
        CSchorn *s = m_arSchorn.GetLast();
        last.d = s->m_Dh.GetValue();
        last.w1 = s->m_Weite1.GetValue();
        last.w2 = s->m_Weite2.GetValue();
        last.shape = s->m_QForm.GetValue();
        last.dir = 1;
        double sum = 0.0;
        for (const auto &w : m_arWaerme)
            sum += w->m_M_EW.GetValue();
        const double estimate = 0.24 * std::pow(sum, 0.7);
        IDocumentDialogs *dialogs = DocumentDialogs();
        if (!dialogs || !dialogs->ChooseOptiQuerschnitt(estimate, last.shape, s->GetSysNr(), d, w1, w2)) {
            m_bOptimierung = 0;
            return 0;
        }
        forced = true;
    } else {
        m_arSchorn.GetAtOrNull(0)->GetNextQuerschnitt(last.dir, last.shape, &d, &w2, &w1, false);
    }
    if (d == 0.0 && w1 == 0.0 && w2 == 0.0) {
        AfxMessageBox(10376, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (!forced && d == last.d && w1 == last.w1 && w2 == last.w2)
        return 0;
    int result = 1;
    auto apply = [&](double dd, double a1, double a2) {
        bool ok = true;
        for (const auto &s : m_arSchorn) {
            s->m_QForm.SetValue(last.shape);
            s->m_Weite1.SetValue(a1);
            s->m_Weite2.SetValue(a2);
            s->m_Dh.SetValue(dd);
            UpdateCrossSection(last.shape, s->m_Dh, s->m_Weite1, s->m_Weite2, s->m_DickeInnen.GetValue(),
                               s->m_A, s->m_U, s->m_Ua, s->m_Dha);
            if (!s->UpdateShaftGeometry())
                ok = false;
        }
        return ok;
    };
    if (!apply(d, w1, w2)) {
        apply(last.d, last.w1, last.w2);
        result = 0;
    }
    last.d = d;
    last.w1 = w1;
    last.w2 = w2;
    return result;
}
