#include "calc/CMassnahmenText.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/COpti_M.h"
#include "calc/CSingleCalculation.h"
#include "components/CNebWerte.h"
#include "components/CNebenLuft.h"
#include "components/CWTauscher.h"
#include "document/COrvalinDoc.h"
#include "model/CalcContext.h"
#include "resources/StringTable.h"
#include "values/ProgramGlobals.h"

namespace {

// The group of the flattest characteristic (group 6) and the measure of the device texts that
// advises a flatter one.
constexpr int kFlachsteGruppe = 5;
constexpr const char *kHoehereGruppe =
    "Nebenluftvorrichtung einer höheren Gruppe (flachere Kennlinie) wählen, ";

} // namespace

CString CMassnahmenText::FormatIntReal(const CString &format, int n, double x) {
    const std::string f = format.str();
    std::string out;
    bool intDone = false, realDone = false;
    size_t i = 0;
    while (i < f.size()) {
        if (f[i] != '%') {
            out += f[i++];
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // a conversion: flags, width, precision, conversion letter
        size_t j = i + 1;
        while (j < f.size() && std::strchr("-+ #0", f[j]) && f[j] != '\0')
            ++j;
        int digits = 0;
        while (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j])) && digits < 3) {
            ++j;
            ++digits;
        }
        if (j < f.size() && f[j] == '.') {
            ++j;
            digits = 0;
            while (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j])) && digits < 2) {
                ++j;
                ++digits;
            }
        }
        const char conv = j < f.size() ? f[j] : '\0';
        const std::string flagsAndWidth = f.substr(i, j - i); // "%", flags, width, precision
        char buf[128];
        if ((conv == 'd' || conv == 'i') && !intDone) {
            std::snprintf(buf, sizeof buf, (flagsAndWidth + 'd').c_str(), n);
            out += buf;
            intDone = true;
            i = j + 1;
        } else if ((conv == 'f' || conv == 'e' || conv == 'g' || conv == 'F' || conv == 'E' || conv == 'G') &&
                   !realDone) {
            std::snprintf(buf, sizeof buf, (flagsAndWidth + conv).c_str(), x);
            out += buf;
            realDone = true;
            i = j + 1;
        } else {
            // not an expected placeholder: kept literally
            out += f[i++];
        }
    }
    return CString(out);
}

CString CMassnahmenText::GetMassnahmenText(COrvalinDoc &doc, CSingleCalcData &data) {
    return doc.IsMehrfach() ? GetMassnahmenTextM(doc) : GetMassnahmenTextE(doc, data);
}

CString CMassnahmenText::GetMassnahmenTextM(COrvalinDoc &doc) {
    return GetMassnahmenTextM(doc, [](int n) { return COrvalinDoc::GetInfoText(n); });
}

CString CMassnahmenText::GetMassnahmenTextM(COrvalinDoc &doc, const InfoTextSource &info) {
    CString text;
    // Heat generators that push their flue gas need the overpressure calculation, unless
    // the settings ask for it anyway.
    if (theApp.GetProfileInt("WRZ", "PwuModus", 0) == 0) {
        for (int i = 0; i < doc.Waerme().GetSize(); ++i) {
            if (!doc.Waerme().GetAt(i)->IsUnterdruck()) {
                text += info(24);
                break;
            }
        }
    }
    if (const CErgebnis_MF *mf = doc.SKopf().m_pErgebnisMF.get()) {
        static const int kCodes[4][2] = {{0, 16}, {2, 17}, {4, 18}, {9, 19}};
        for (const auto &c : kCodes)
            if (!mf->CheckCondition(c[0]))
                text += info(c[1]);
        // The runs of the largest draught fail by too much draught at an appliance: above the
        // largest draught it tolerates, or with its overpressure entry below the smallest
        // overpressure it needs. The texts above would advise a stronger draught, so each
        // kind of limit has its own text.
        if (!mf->CheckCondition(16) || !mf->CheckCondition(17)) {
            bool draughtLimit = false, overpressureLimit = false;
            for (int w = 0; w < doc.Waerme().GetSize(); ++w) {
                const CWaerme &g = *doc.Waerme().GetAt(w);
                const int i = g.GetId1() - 1, j = g.GetId2() - 1;
                if (!g.m_PuMaxFlag.GetValue() || doc.AufBauE().m_TabMaxUnterdruck.Get(i, j) != 0)
                    continue;
                for (int n : {CErgebnis_MF::MX_GRENZ_VOLL, CErgebnis_MF::MX_GRENZ_TEIL}) {
                    const CErgebnisMatrix &x = mf->GetMatrix(n);
                    if (!x.Inside(i, j))
                        continue;
                    const CErgebnisZelle &z = x.Cell(i, j);
                    if (z.m_dWert[0] > -1.0 && !(z.m_dWert[3] - z.m_dWert[2] >= 0.0))
                        (g.m_PwuFlag ? overpressureLimit : draughtLimit) = true;
                }
            }
            if (draughtLimit)
                text += info(27);
            if (overpressureLimit)
                text += info(28);
        }
        if (!mf->m_Hinweis.IsEmpty())
            text += mf->m_Hinweis;
    }
    doc.OptiM().reset();
    COpti_M::OfDocument(doc).Evaluate(doc);
    return text;
}

bool CMassnahmenText::DeviceOpensAtItsSetting(const COrvalinDoc &doc) {
    // The device opens at its min. set pressure or, where the appliance needs more at it, at
    // that need: lowering the setting only helps in the first case.
    const CNebenLuft &device = doc.NebenLuft();
    return !(device.GetEinstellwert() > device.m_a0.GetValue() + 0.005);
}

bool CMassnahmenText::FlatterGroupExists(const CNebenLuft &device) {
    // Group 6 has the flattest characteristic of the groups; a characteristic entered freely
    // has a flatter group where group 6 rises less in one term and not more in the other.
    const int group = device.m_NLGruppe.GetValue();
    if (group >= 0 && group < kFlachsteGruppe)
        return true;
    double a1 = 0.0, a2 = 0.0;
    CNebenLuft::GroupFactors(kFlachsteGruppe, &a1, &a2);
    const double d1 = device.m_a1.GetValue(), d2 = device.m_a2.GetValue();
    return a1 <= d1 && a2 <= d2 && (a1 < d1 || a2 < d2);
}

CString CMassnahmenText::GetMassnahmenTextE(COrvalinDoc &doc, CSingleCalcData &data) {
    return GetMassnahmenTextE(doc, data, [](int n) { return COrvalinDoc::GetInfoText(n); });
}

CString CMassnahmenText::GetMassnahmenTextE(COrvalinDoc &doc, CSingleCalcData &data,
                                            const InfoTextSource &info) {
    CString text;
    const CAufBauE &a = doc.AufBauE();
    const CSKopf &kopf = doc.SKopf();
    const bool overpressure = a.m_Druck.GetValue() != 0;
    const int S = a.m_AbsSchorn.GetValue() + (a.m_Aufsatz.GetValue() != 0 ? 1 : 0);

    const bool device = a.m_Nebenluft.GetValue() != 0;
    bool nebenluftFound = false;
    if (device) {
        for (int i = 0; i < kopf.m_Ergebnisse.GetSize(); ++i) {
            const CErgebnis *e = kopf.m_Ergebnisse.GetAt(i);
            if (e && (e->m_Lastfall & LF_NEBENLUFT)) {
                nebenluftFound = true;
                break;
            }
        }
    }

    bool verbInTable = true;
    for (int i = 0; i < doc.Verb().GetSize(); ++i)
        verbInTable = doc.Verb().GetAt(i)->IsQuerschnittInTable() && verbInTable;
    if (!verbInTable)
        text += info(14);
    bool schornInTable = true;
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        schornInTable = doc.Schorn().GetAt(i)->IsQuerschnittInTable() && schornInTable;
    bool tableFlag = true;
    if (!schornInTable) {
        text += info(15);
        tableFlag = false;
    }

    bool druck = false, temp = false, ueber = false, zuluft = false, reynolds = false;
    const bool restrictive = doc.GetTuev() == 1;
    auto limited = [](CRohr &r, int run) {
        return run < r.GetRechnenCount() &&
               (r.IsReynoldsLimited(run, true) || r.IsReynoldsLimited(run, false));
    };
    for (int i = kopf.m_Ergebnisse.GetSize() - 1; i >= 0; --i) {
        const CErgebnis *e = kopf.m_Ergebnisse.GetAt(i);
        // with a secondary-air device the runs the verdicts are judged on: the one with it
        // open, where it opened in that run
        if (!e || (device && !kopf.IsJudgedRecord(i)))
            continue;
        if (!e->m_Bedingung[BED_DRUCK] && !druck) {
            text += info(overpressure ? 6 : 1);
            druck = true;
        }
        if (!e->m_Bedingung[BED_TEMPERATUR] && !temp) {
            text += info(overpressure ? 13 : 2);
            temp = true;
        }
        // The run of the largest draught fails by too much draught: in draught operation the
        // draught exceeds what the appliance tolerates, in overpressure operation the
        // overpressure falls below the least it needs. The overpressure text's advice (a
        // larger section, fewer resistances) would strengthen the draught further, so each
        // operation has its own text, and a table without it says nothing.
        // Where a secondary-air device is already in place, the advice to fit one would lead
        // nowhere: the device is set too high to open in time or lets the draught rise too far
        // with its flow, which has a text of its own.
        if (!e->m_Bedingung[BED_MAXZUG] && !ueber) {
            CString t = info(overpressure ? 28 : !device ? 27 : DeviceOpensAtItsSetting(doc) ? 30 : 31);
            // a text table of the user's own from before the second text of the device
            if (t.IsEmpty() && device && !overpressure)
                t = info(30);
            // no flatter group to advise where the device has the flattest characteristic
            if (device && !overpressure && !FlatterGroupExists(doc.NebenLuft()))
                t.Replace(kHoehereGruppe, "");
            text += t;
            ueber = true;
        }
        // The draught at the inlet must also cover the combustion air's own need; a failure
        // fails the pressure verdict and so is explained as well.
        if (!e->m_Bedingung[BED_MINDRUCK] && !zuluft) {
            text += info(29);
            zuluft = true;
        }
        if (S > 0 && !tableFlag) {
            for (int k = 0; k < doc.Schorn().GetSize(); ++k) {
                CSchorn *s = doc.Schorn().GetAt(k);
                if (i >= s->GetRechnenCount())
                    continue;
                const double tw = s->GetInnerWallTempAtExit(i);
                if (tw < e->m_Tg) {
                    text += FormatIntReal(info(a.m_Anordnung.GetValue() != 0 ? 12 : 11), k + 2, tw - e->m_Tg);
                    tableFlag = true;
                    break;
                }
            }
        }
        if (restrictive && !reynolds) {
            for (int k = 0; k <= S && k < doc.Schorn().GetSize() && !reynolds; ++k)
                reynolds = limited(*doc.Schorn().GetAt(k), i);
            for (int k = 0; k <= a.m_AbsVerb.GetValue() && k < doc.Verb().GetSize() && !reynolds; ++k)
                reynolds = limited(*doc.Verb().GetAt(k), i);
            if (reynolds)
                text += info(9);
        }
    }
    // in the restrictive mode a transition outside the range of its coefficients is named:
    // the appliance's outlet, else the connecting pieces and the chimney sections
    // The hint names each component concerned and its value with the range after the
    // table's text (which users may edit), above the text's closing rule.
    if (restrictive) {
        auto named = [](const CString &component, const CZeta &zeta) {
            CString lines;
            const CString what = zeta.DescribeWarnings();
            for (int from = 0; from < what.GetLength();) {
                int end = what.Find("\r\n", from);
                if (end < 0)
                    end = what.GetLength();
                lines += component + ": " + what.Mid(from, end - from) + "\r\n";
                from = end + 2;
            }
            return lines;
        };
        auto hint = [&](const CString &names) {
            CString t = info(10);
            if (t.IsEmpty() || names.IsEmpty())
                return t;
            const CString rule = "\r\n" + CString('=', 50) + "\r\n";
            const int at = t.GetLength() - rule.GetLength();
            if (at >= 0 && t.Mid(at) == rule)
                return t.Left(at) + "\r\n" + names + t.Mid(at + 2);
            return t + names;
        };
        auto warnings = [&](auto &array) {
            bool any = false;
            CString names, name;
            for (int i = 0; i < array.GetSize(); ++i)
                if (array.GetAt(i)->m_Zeta.GetWarnFlags() != 0) {
                    any = true;
                    names += named(array.GetAt(i)->GetBezeichnung(name), array.GetAt(i)->m_Zeta);
                }
            if (any)
                text += hint(names);
        };
        if (doc.Waerme().GetSize() > 0 && doc.Waerme().GetAt(0)->m_Zeta.GetWarnFlags() != 0) {
            CString name;
            CWaerme &w = *doc.Waerme().GetAt(0);
            text += hint(named(w.GetBezeichnung(name) + " (" + LoadStringId(10217) + ")", w.m_Zeta));
        } else {
            warnings(doc.Verb());
            warnings(doc.Schorn());
        }
    }
    if (a.m_Nebenluft.GetValue() != 0 && !nebenluftFound)
        text += info(25);
    if (a.m_WTauscher.GetValue() != 0) {
        const auto *wt = dynamic_cast<const CWTauscher *>(doc.GetWTauscherModul());
        if (wt && (wt->m_WarnungVL != 0 || wt->m_WarnungTL != 0))
            text += info(26);
    }

    data.opti = std::make_unique<COpti_E>();
    data.opti->Evaluate(doc);
    return text;
}
