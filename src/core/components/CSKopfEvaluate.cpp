// The chimney head's evaluation of a case, its copy, its file record and its report
// variables.
//
// The evaluation reads the flue-gas state of the top chimney section: the draught and the
// required draught in the pressure sums DS_SUMME_SCHORN and DS_SUMME_VERB, the supply-air
// pressure in DS_SUMME_LUFT, the last section's wall values, dew point and limit increment,
// and the outlet temperature in the temperature block. It writes one CErgebnis per run index
// and decides its conditions; the verdict texts Fkt_p and Fkt_t follow the conditions, so a
// report printed without any window reads the same verdicts as the screen.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "components/CRohr.h"
#include "components/CSKopf.h"
#include "components/ComponentIntern.h"
#include "components/ISKopfDocument.h"
#include "components/IZuluftRaum.h"
#include "components/SKopfPages.h"
#include "model/CAufBauE.h"
#include "model/CalcContext.h"
#include "model/ModelDocument.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/Exceptions.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/CWDouble.h"
#include "values/NumericFunctions.h"
#include "values/ProgramGlobals.h"

ISKopfDocument *GetSKopfDocument() {
    return dynamic_cast<ISKopfDocument *>(theApp.QueryDocInfo(DI_DOCUMENT).AsObject());
}

namespace {

constexpr double kKeinTirb = 9999.0;
constexpr double kAlphaAussenFrei = 23.0;
constexpr double kAlphaAussenGeschuetzt = 8.0;
constexpr double kWoMax = 22.0;
constexpr int kArtAbluftanlage = 2;
constexpr unsigned kTextEntfaellt = 10301; // "entfällt"

CAufBauE *HeadMakeUp(CAufBauE *own) {
    return own ? own : theApp.QueryDocInfo(DI_AUFBAU).As<CAufBauE>();
}

CString Verdict(bool holds) {
    return LoadStringId(holds ? kTextJa : kTextNein);
}

// The loss of the first chimney section's junction fitting moves into the connecting piece;
// draught and required draught both take it.
void MoveJunctionLossToVerb(ISKopfDocument &doc, const CAufBauE *aufbau, CRohr &schorn1, int run, double se,
                            double &zug, double &zugNotw) {
    double loss = 0.0;
    schorn1.RemoveJunctionPressure(run, &loss);
    if (CRohr *verb = doc.GetVerbAt(aufbau ? aufbau->m_AbsVerb.GetValue() : 0))
        verb->AddResistancePressure(run, loss);
    zugNotw += loss * se;
    zug += loss * se;
}

// The velocity change at the entry into the chimney: with one connecting piece the first
// chimney section hands it to the connecting piece, with two the second connecting piece
// hands it to the first.
void MoveEntryVelocityChange(ISKopfDocument &doc, const CAufBauE &aufbau, CRohr *schorn1, CErgebnis &R,
                             int run, double &zug, double &zugNotw) {
    CRohr *verb1 = doc.GetVerbAt(0);
    if (aufbau.m_AbsVerb.GetValue() == 0) {
        R.m_AnzVerb = 1;
        if (verb1 && schorn1 && verb1->GetArea() < schorn1->GetArea()) {
            double pG = 0.0, factor = 1.0, diff = 0.0;
            schorn1->TakeVelocityChangePressure(run, &pG, &factor, &diff);
            R.m_Pfv2 = diff;
            verb1->AddVelocityChangePressure(run, pG);
            zugNotw += pG * factor;
            zug += pG * factor;
        }
    } else {
        R.m_AnzVerb = 2;
        CRohr *verb2 = doc.GetVerbAt(1);
        double hMinusR = 0.0;
        if (verb2)
            verb2->GetRunValue(false, run, 8, &hMinusR);
        R.m_Pfv2 = -hMinusR;
        if (verb1 && verb2 && verb1->GetArea() < verb2->GetArea()) {
            double pG = 0.0, factor = 1.0, diff = 0.0;
            verb2->TakeVelocityChangePressure(run, &pG, &factor, &diff);
            R.m_Pfv2 = diff;
            verb1->AddVelocityChangePressure(run, pG);
        }
    }
}

// The case's description behind the results: " (full load, wet, with secondary air)".
CString CaseDescription(int code, const CAbgasZustand &S, const CAufBauE *aufbau) {
    const unsigned name = (code & LF_VOLLLAST) ? 139 : (code & LF_TEILLAST) ? 140 : 141;
    CString text = " (" + LoadStringId(name);
    if (S.m_nBetriebsweise == 2)
        text += ", " + LoadStringId(137);
    if ((code & LF_NEBENLUFT) && aufbau && aufbau->m_Nebenluft.GetValue() != 0)
        text += ", " + LoadStringId(138);
    return text + ")";
}

// The conditions of the case and the verdicts that follow them.
void DecideConditions(CErgebnis &R, int code, bool maxPass, bool unterdruck, bool abluftanlage) {
    R.ResetConditions();
    if ((code & LF_NEBENLUFT) && std::fabs(RoundTo(R.m_Pz - R.m_Pze, 100)) <= 0.01)
        R.m_Pz = R.m_Pze;
    auto fail = [&R](int k) {
        R.m_Bedingung[k] = 0;
        R.m_Erfuellt = 0;
    };
    const double p = RoundTo(R.m_Pz, 100);
    const double pe = RoundTo(R.m_Pze, 100);
    // A chain that broke down numerically leaves NaN or infinity behind, which every
    // comparison below would let pass: a condition whose quantities are not numbers fails.
    auto broken = [](std::initializer_list<double> values) {
        for (double v : values)
            if (!std::isfinite(v))
                return true;
        return false;
    };
    if (maxPass) {
        // Pz and Pze are draughts in both operating modes. The largest draught may reach
        // what the appliance tolerates and no more; under overpressure that is the same
        // condition read as overpressures: the least overpressure (-Pz) must reach the
        // smallest the appliance permits less its resistances (-Pze).
        if (broken({R.m_Pz, R.m_Pze}) || p > pe)
            fail(BED_MAXZUG);
    } else {
        if (broken({R.m_Pz, R.m_Pze}) || p < pe)
            fail(BED_DRUCK);
        const double tg = RoundTo(R.m_Tg, 10);
        if (broken({R.m_Tiob, R.m_Tg, R.m_Tirb}) || RoundTo(R.m_Tiob, 10) < tg ||
            (R.m_Tirb != kKeinTirb && RoundTo(R.m_Tirb, 10) < tg))
            fail(BED_TEMPERATUR);
        if (!abluftanlage && unterdruck && (broken({R.m_Pz, R.m_PB}) || p < RoundTo(R.m_PB, 100)))
            fail(BED_MINDRUCK);
        // the velocity limit is a condition of the batch requests only
        if (g_QuelmarModus != 0 && (broken({R.m_Wo}) || R.m_Wo > kWoMax))
            fail(BED_GESCHW);
    }
    R.m_Fkt_p = Verdict(R.m_Bedingung[BED_DRUCK] && R.m_Bedingung[BED_MINDRUCK] && R.m_Bedingung[BED_MAXZUG]);
    R.m_Fkt_t = Verdict(R.m_Bedingung[BED_TEMPERATUR] != 0);
}

} // namespace

void CSKopf::CalcOutletTemperatures(CAbgasZustand &S, CErgebnis &R, double Tu) {
    double *sum = S.m_dDruck;
    // 12-14 heat transmission at the head
    const double alphaA = sum[DS_ALPHA_A] > kAlphaAussenGeschuetzt && m_DaemmArt.GetValue() != 3
                              ? kAlphaAussenFrei
                              : kAlphaAussenGeschuetzt;
    m_AlphaA.SetValue(alphaA);
    const double Dh = sum[DS_DH];
    const double s = sum[DS_S];
    const double rw = sum[DS_RW];
    const double alphaI = sum[DS_ALPHA_I];
    const double Tob = S.m_Temp.m_dT;
    if (m_WdwAusSchichten == 1)
        CalcWallFromLayers(Dh, Dh + 2.0 * s, Tob, alphaA, rw, alphaI);
    double extra = 0.0;
    if (m_DaemmArt.GetValue() != 0) {
        m_WdwAnrechenbar.SetValue(m_Wdw.GetValue());
        m_DhAussen.SetValue(Dh + 2.0 * (m_DaemmDicke.GetValue() + s));
        extra = m_WdwAnrechenbar.GetValue();
    } else {
        m_DhAussen.SetValue(Dh + 2.0 * s);
    }
    R.m_k = 1.0 / (extra + rw + 1.0 / alphaI + Dh / m_DhAussen.GetValue() / alphaA);

    // 15 temperatures at the outlet
    R.m_Tu = Tu;
    sum[DS_T_UMGEBUNG] = Tu;
    R.m_Tob = Tob;
    R.m_Tiob = Tob - (Tob - Tu) * R.m_k / alphaI;
}

CAbgasZustand *CSKopf::EvaluateOutlet(const CAbgasZustand *in, short caseCode, short runIndex) {
    CAbgasZustand S;
    if (in)
        S = *in;
    CAufBauE *aufbau = HeadMakeUp(m_pAufBauE);
    ISKopfDocument *doc = GetSKopfDocument();
    const double Tu = GetHeadAirTemperature();
    SetOwnerStatus(VRQ_OK);

    if (runIndex < -1 || runIndex > m_nLetzterFall + 1)
        throw CInvalidArgException("Ergebnis " + std::to_string(runIndex));
    CErgebnis *R = StartErgebnis(runIndex);
    if (!R)
        throw CInvalidArgException("Ergebnis " + std::to_string(runIndex));
    const int run = m_nLetzterFall;
    const int code = static_cast<unsigned short>(caseCode);
    const bool maxPass = (code & LF_MAX_UNTERDRUCK) != 0;
    const bool unterdruck = !aufbau || aufbau->m_Druck.GetValue() == 0;
    const bool abluftanlage = aufbau && aufbau->m_ArtFeuerstaette.GetValue() == kArtAbluftanlage;
    const bool raumluftunabhaengig = aufbau && aufbau->IsRoomSealed();
    double *sum = S.m_dDruck;
    double &zug = sum[DS_SUMME_SCHORN];
    double &zugNotw = sum[DS_SUMME_VERB];

    // 4 outside air of the case
    R->m_RhoL = S.m_dRhoLuft;

    // 5 the fan lowers the draught by its pressure for the case's flow
    if ((code & LF_SAUGER) && doc && doc->IsFirstWaermeSaugerGruppe())
        zug -= doc->GetSaugerFlowPressure(S.m_dMassenstrom1 + S.m_dMassenstrom2, S.m_dRhoAustritt);

    CGrunddaten *gd = aufbau ? &aufbau->GetGrunddaten() : nullptr;
    const double se = gd ? gd->GetSe() : 1.0;
    CRohr *schorn1 = doc ? doc->GetFirstSchorn() : nullptr;

    // 6 the junction fitting of the first chimney section counted in the connecting piece
    if (theApp.GetProfileInt("Abzweige", "ImVerb", 0) != 0 && schorn1 && doc)
        MoveJunctionLossToVerb(*doc, aufbau, *schorn1, run, se, zug, zugNotw);

    // 7 the velocity change at the entry into the chimney
    const bool ueberdruckGeraet = doc && doc->IsFirstWaermeUeberdruck();
    if (unterdruck && ueberdruckGeraet && !abluftanlage && aufbau && aufbau->m_AbsVerb.GetValue() >= 0 &&
        !maxPass && doc)
        MoveEntryVelocityChange(*doc, *aufbau, schorn1, *R, run, zug, zugNotw);

    // 8 draught at the flue-gas inlet, less the wind pressure at the outlet
    R->m_Pz = zug;
    if (!maxPass)
        R->m_Pz -= m_Muendung.GetWinddruck();

    // 9 supply air
    double PB = 0.0;
    if (raumluftunabhaengig)
        PB = sum[DS_SUMME_LUFT];
    else if (m_pAufRaum)
        PB = m_pAufRaum->GetFoerderdruckZuluft(S, aufbau);
    R->m_PB = PB;

    // 10 required draught
    // A case with secondary air: the device's state already holds the draught of the air it
    // takes in (room-air dependent or room-sealed alike), which counts once. That draught is
    // the installation room's: the supply of a room-air dependent appliance, while a
    // room-sealed appliance still draws its own air through its own supply, which needs what
    // it needs without the device.
    auto supplyWithDevice = [&] {
        return raumluftunabhaengig ? OwnSupplyDraught(code, sum[DS_SUMME_LUFT]) : sum[DS_SUMME_LUFT];
    };
    if (unterdruck && !maxPass) {
        R->m_Pze = zugNotw;
        if (!(code & LF_NEBENLUFT))
            R->m_Pze += PB;
        else
            R->m_PB = supplyWithDevice();
        if (ueberdruckGeraet && !abluftanlage && doc)
            R->m_Pze += doc->ClampToUeberdruck(run, code, R->m_Pz - R->m_Pze);
    } else if (unterdruck && (code & LF_NEBENLUFT)) {
        R->m_Pze = zugNotw;
        R->m_PB = supplyWithDevice();
    } else {
        R->m_Pze = PB + zugNotw;
    }

    // 11 the case code as stored
    R->m_Lastfall = static_cast<short>(caseCode);

    // 12-15 heat transmission at the head and the temperatures at the outlet
    CalcOutletTemperatures(S, *R, Tu);

    // 16 limit temperature: none for a wet-operated installation
    const bool nass = aufbau && aufbau->m_Feuchte.GetValue() == 1;
    R->m_Tg = nass ? 0.0 : sum[DS_TP] + sum[DS_TG_ZUSCHLAG];

    // 17 lowest inner-wall temperature below the top section
    R->m_Tirb = doc ? doc->GetMinSchornValue(run) : kKeinTirb;

    // 18 velocities
    R->m_Wm = sum[DS_WM];
    R->m_Wo = sum[DS_WO];

    // 19 the case's description
    R->m_Text = CaseDescription(code, S, aufbau);

    // 20-22 conditions
    DecideConditions(*R, code, maxPass, unterdruck, abluftanlage);

    m_Out = S;
    return &m_Out;
}

void CSKopf::CopyPzeToPz() {
    // The fan covers what the chimney lacks: every case's draught becomes its requirement,
    // and the conditions that depend on the draught are decided anew on it. A fan adds
    // draught and never takes any away: the runs of the largest draught keep the draught the
    // chimney gives alone, with their verdict.
    const CAufBauE *aufbau = HeadMakeUp(m_pAufBauE);
    const bool unterdruck = !aufbau || aufbau->m_Druck.GetValue() == 0;
    const bool abluftanlage = aufbau && aufbau->m_ArtFeuerstaette.GetValue() == kArtAbluftanlage;
    for (const auto &record : m_Ergebnisse) {
        if (!record)
            continue;
        const int code = static_cast<unsigned short>(record->m_Lastfall);
        if (code & LF_MAX_UNTERDRUCK)
            continue;
        record->m_Pz = record->m_Pze;
        DecideConditions(*record, code, false, unterdruck, abluftanlage);
    }
    // the cases take the largest draught and its verdict back from their runs
    MergeTeillastErgebnisse();
}

double CSKopf::OwnSupplyDraught(int code, double fallback) const {
    const CErgebnis *without = m_Ergebnisse.GetAtOrNull(FindErgebnis(code & ~LF_NEBENLUFT));
    return without ? without->m_PB : fallback;
}

void CSKopf::JudgeDraughtBehindDevice(int run, double allowedAtDevice, double heldAtDevice,
                                      double roomDraught) {
    CErgebnis *R = m_Ergebnisse.GetAtOrNull(run);
    const int code = R ? static_cast<unsigned short>(R->m_Lastfall) : 0;
    if (!(code & LF_NEBENLUFT))
        return;
    // A room-sealed appliance takes its air from outside, not from the installation room the
    // device or the exhaust-air opening draws from: the junction holds what it holds and the
    // room's draught against outside, and the appliance's own supply takes its P_B of that.
    const CAufBauE *aufbau = HeadMakeUp(m_pAufBauE);
    const bool raumluftunabhaengig = aufbau && aufbau->IsRoomSealed();
    const double held = raumluftunabhaengig ? heldAtDevice + roomDraught - R->m_PB : heldAtDevice;
    if (!(code & LF_MAX_UNTERDRUCK)) {
        // A normal run: the device holds at least what the appliance needs at it against the
        // room, which a room-air dependent appliance draws from. A room-sealed one gets the
        // room's draught on top less what its own supply needs; where that supply needs more,
        // the appliance lacks the difference, and its pressure condition fails by it.
        if (!raumluftunabhaengig || !(RoundTo(held, 100) < RoundTo(allowedAtDevice, 100)))
            return;
        R->m_Pze = R->m_Pz - held + allowedAtDevice;
        R->m_Bedingung[BED_DRUCK] = 0;
        R->m_Erfuellt = 0;
        R->m_Fkt_p = Verdict(false);
        return;
    }
    // A run of the largest draught: the appliance gets what the junction holds, less what its
    // limit there carries between its outlet and the junction (its pieces' resistance less the
    // gain of its flue gas as it slows down into the junction's area, where the section behind
    // starts).
    JudgeLargestDraught(*R, R->m_Pz - held + allowedAtDevice);
}

void CSKopf::JudgeDraughtBelowOpening(int run, double needAtOpening) {
    CErgebnis *R = m_Ergebnisse.GetAtOrNull(run);
    const int code = R ? static_cast<unsigned short>(R->m_Lastfall) : 0;
    if ((code & (LF_NEBENLUFT | LF_MAX_UNTERDRUCK)) != (LF_NEBENLUFT | LF_MAX_UNTERDRUCK) ||
        !(needAtOpening < 0.0))
        return;
    JudgeLargestDraught(*R, R->m_Pz + needAtOpening);
}

void CSKopf::JudgeLargestDraught(CErgebnis &R, double pze) {
    // the record keeps its Pz; its Pze becomes the largest Pz that leaves the appliance its limit
    R.m_Pze = pze;
    R.ResetConditions();
    if (!std::isfinite(R.m_Pz) || !std::isfinite(R.m_Pze) || RoundTo(R.m_Pz, 100) > RoundTo(R.m_Pze, 100)) {
        R.m_Bedingung[BED_MAXZUG] = 0;
        R.m_Erfuellt = 0;
    }
    R.m_Fkt_p = Verdict(R.m_Bedingung[BED_DRUCK] && R.m_Bedingung[BED_MINDRUCK] && R.m_Bedingung[BED_MAXZUG]);
    R.m_Fkt_t = Verdict(R.m_Bedingung[BED_TEMPERATUR] != 0);
}

CAbgasZustand *CSKopf::Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                                 const CAbgasZustand *, int) {
    static CAbgasZustand s_Eingang;
    if (in)
        s_Eingang = *in;
    else
        s_Eingang.Reset();
    if (theApp.QueryDocInfo(DI_IS_MULTI).AsInt() == 0)
        return EvaluateOutlet(&s_Eingang, caseCode, runIndex);
    if (runIndex == -1)
        NewErgebnisMF();
    m_Out = s_Eingang;
    return &m_Out;
}

CAbgasZustand *CSKopf::CheckPressure(const CAbgasZustand *, short caseCode, short, int) {
    m_Out.Reset();
    if (CAufBauE *aufbau = HeadMakeUp(m_pAufBauE)) {
        const CGrunddaten &gd = aufbau->GetGrunddaten();
        if (m_Luftfall1) {
            m_Out.m_dDruck[DS_T_UMGEBUNG] = gd.m_Tl_neb.GetValue();
            m_Out.m_dRhoLuft = gd.GetCaseDensity(1);
        } else {
            m_Out.m_dDruck[DS_T_UMGEBUNG] = gd.GetAirCaseTemperature();
            m_Out.m_dRhoLuft = gd.GetAirDensity();
        }
    }
    m_Out.m_dDruck[DS_SUMME_SCHORN] =
        (static_cast<unsigned short>(caseCode) & LF_MAX_UNTERDRUCK) ? 0.0 : -m_Muendung.GetWinddruck();
    m_Out.m_nStartFlag = 1;
    m_Out.m_nLuftfall = m_Luftfall1;
    // the walk below ANDs every component's flag into this one: it starts fulfilled
    m_Out.m_nAlleErfuellt = 1;
    return &m_Out;
}

CString &CSKopf::GetBezeichnung(CString &text) {
    text = LoadStringId(1084);
    return text;
}

void CSKopf::CopyFrom(const CSKopf &o) {
    if (this == &o)
        return;
    SetOwnerStatus(o.GetOwnerStatus());
    m_DaemmArt.CopyFrom(o.m_DaemmArt);
    m_Wdw.CopyFrom(o.m_Wdw);
    m_DaemmDicke.CopyFrom(o.m_DaemmDicke);
    m_WdwAnrechenbar.CopyFrom(o.m_WdwAnrechenbar);
    m_AlphaA.CopyFrom(o.m_AlphaA);
    m_DhAussen.CopyFrom(o.m_DhAussen);
    m_Wand.CopyFrom(o.m_Wand);
    m_WdwAusSchichten = o.m_WdwAusSchichten;
    m_ANachbar.SetValue(o.m_ANachbar.GetValue());
    m_QFormKopf = o.m_QFormKopf;
    m_pAufRaum = o.m_pAufRaum;
    m_pAufBauE = o.m_pAufBauE;
    m_dReserve = o.m_dReserve;
    m_Muendung.CopyFrom(o.m_Muendung);
    CopyErgebnisseFrom(o);
}

void CSKopf::Serialize(CArchive &ar) {
    const bool load = ar.IsLoading();
    const int version = load ? ar.GetDateiVersion() : CArchive::kCurrentVersion;
    auto io32 = [&ar, load](int &v) {
        int32_t x = v;
        if (load)
            ar >> x;
        else
            ar << x;
        v = x;
    };
    auto ioD = [&ar, load](double &v) {
        if (load)
            ar >> v;
        else
            ar << v;
    };
    m_DaemmArt.Serialize(ar);
    m_Wdw.Serialize(ar);
    m_DaemmDicke.Serialize(ar);
    m_WdwAnrechenbar.Serialize(ar);
    m_AlphaA.Serialize(ar);
    m_DhAussen.Serialize(ar);
    m_Wand.Serialize(ar);
    io32(m_WdwAusSchichten);
    double flaeche = m_ANachbar.GetValue();
    ioD(flaeche);
    m_ANachbar.SetValue(flaeche);
    io32(m_QFormKopf);
    // never more records announced than there are
    int letzter = std::min(m_nLetzterFall, m_Ergebnisse.GetSize() - 1);
    io32(letzter);
    int status = GetOwnerStatus();
    io32(status);
    ioD(m_dReserve);

    const CString path = ar.GetFilePath();
    CString ext = path.GetLength() >= 4 ? path.Right(4) : CString();
    ext.MakeUpper();
    if (ext != ".SPD" && version >= 5) {
        int flag = m_pErgebnisMF ? 1 : 0;
        io32(flag);
        for (int k : {0, 1, 2, 3, 6})
            io32(m_MFFall[k]);
        if (load) {
            m_pErgebnisMF.reset();
            if (flag == 1) {
                NewErgebnisMF();
                if (!m_pErgebnisMF)
                    ar.ThrowError(CArchiveException::genericException,
                                  "CSKopf: no make-up for the result record");
            }
        }
        if (flag == 1 && m_pErgebnisMF)
            m_pErgebnisMF->Serialize(ar);
        if (!load || version >= 98) {
            io32(m_MFFall[4]);
            io32(m_MFFall[5]);
        }
    }

    if (load) {
        // the count comes from the file: each record takes at least 100 bytes
        if (letzter < -1 || (static_cast<uint64_t>(letzter) + 1u) * 100u > ar.GetRemaining())
            ar.ThrowError(CArchiveException::badIndex, "CSKopf: result count");
        // the last case follows the records actually read, so a damaged file leaves a
        // consistent head behind
        SetOwnerStatus(status);
        m_Ergebnisse.DeleteAllObjects();
        m_nLetzterFall = -1;
        for (int k = 0; k <= letzter; ++k) {
            auto record = std::make_unique<CErgebnis>();
            record->Serialize(ar);
            m_Ergebnisse.Add(std::move(record));
            m_nLetzterFall = k;
        }
    } else {
        for (int k = 0; k <= m_nLetzterFall && k < m_Ergebnisse.GetSize(); ++k)
            m_Ergebnisse.GetAt(k)->Serialize(ar);
    }

    if (!load || version >= 52) {
        m_Muendung.Serialize(ar);
    } else {
        CMuendung fresh;
        m_Muendung.CopyFrom(fresh);
    }
}

int CSKopf::DefineReportVariables(int *iterator, CString *value, CString *name) {
    static const char *const kNames[] = {
        "Pz", "Pze", "Tiob", "Tob", "Tg", "Wm", "Wo", "Pzmin", "HzuD", "HzuDmax", "Pz_tl", "Pze_tl",
        "Tiob_tl", "Tob_tl", "Tg_tl", "Wm_tl", "Wo_tl", "Fkt_p", "Fkt_t", "Fkt_pmin", "Fkt_hzud", "Fkt_w",
        // the check of the largest permissible negative pressure,
        // a row of its own at full and at part load
        "MaxZug", "PzMax", "PzeMax", "Fkt_pmax", "MaxZug_tl", "PzMax_tl", "PzeMax_tl", "Fkt_pmax_tl",
        "MaxZugText", "MaxZugText_tl", "MaxZugSymbole",
        // the pressure row's name with the quantities it prints
        "DruckText"};
    constexpr int kCount = static_cast<int>(std::size(kNames));
    if (!iterator || !value || !name)
        return 0;
    if (*iterator == 0) {
        m_Report = ReportCursor();
        *iterator = 1;
        if (!m_Ergebnisse.IsEmpty()) {
            m_Report.main = MainResultIndex();
            if (m_Report.main < 1)
                m_Report.main = 0;
            const int tl = GetTeillastIndexCode(0);
            if (tl != 99)
                m_Report.teillast = (tl + 1) / 10 - 1;
        }
    }
    value->Empty();
    const int c = m_Report.counter;
    if (c >= kCount)
        return 0;
    ++m_Report.counter;
    *name = kNames[c];
    const CErgebnis *main = m_Report.main >= 0 ? m_Ergebnisse.GetAtOrNull(m_Report.main) : nullptr;
    const CErgebnis *tl = m_Report.teillast >= 0 ? m_Ergebnisse.GetAtOrNull(m_Report.teillast) : nullptr;
    // a head without records (never calculated) reports every name without a value
    if (!main)
        return 1;
    const CAufBauE *aufbau = HeadMakeUp(m_pAufBauE);
    const double sign = aufbau && aufbau->m_Druck.GetValue() == 1 ? -1.0 : 1.0;
    if (c == kCount - 1) {
        // In overpressure mode the row prints the overpressures (with the sign of the pressure
        // rows), and it holds when the flue gas's is at most what the system may have: the
        // label says so, so that "ja" never stands beside a comparison the values contradict.
        *value = sign > 0.0 ? "Druckbedingung  Pz >= Pze" : "Druckbedingung  Pzo <= Pzoe";
        return 1;
    }
    auto number = [value](double x, double res) {
        CWDouble tmp;
        tmp.SetValue(RoundTo(x, res));
        // running text of the report: no blanks that align a listing's columns
        *value = tmp.GetTrimmedText(false);
        value->TrimRight();
    };
    const CErgebnis &r = (c >= 10 && c < 17 && tl) ? *tl : *main;
    // A check that no run gives a verdict does not apply to this installation: the report says
    // "entfällt" rather than leave a blank that a reader may take for passed.
    auto texts = [&](CString CErgebnis::*field) {
        const CString entfaellt = LoadStringId(kTextEntfaellt);
        auto said = [&](const CString &t) { return t.IsEmpty() ? entfaellt : t; };
        if (!tl || ((main->*field).IsEmpty() && (tl->*field).IsEmpty()))
            *value = said(main->*field);
        else
            *value = said(main->*field) + "\t/ " + said(tl->*field);
    };
    // The pressure and temperature verdicts are what a sweep signs: they follow the records'
    // condition flags, which the project file keeps, never a text that a window may have set
    // or that a reopened project has lost.
    // The check of the largest negative pressure has values of its own and prints as its own
    // row: the pressure row's verdict stands beside the values it compares.
    auto pressureHolds = [](const CErgebnis &e) {
        return e.m_Bedingung[BED_DRUCK] && e.m_Bedingung[BED_MINDRUCK];
    };
    auto maxRecord = [&](int base) -> const CErgebnis * {
        return base >= 0 && m_Ergebnisse.GetAtOrNull(base)
                   ? m_Ergebnisse.GetAtOrNull(LargestDraughtRecordOf(base))
                   : nullptr;
    };
    const CErgebnis *const maxRecords[2] = {maxRecord(m_Report.main), maxRecord(tl ? m_Report.teillast : -1)};
    auto verdicts = [&](auto holds) {
        CString v = Verdict(holds(*main));
        if (tl)
            v += "\t/ " + Verdict(holds(*tl));
        *value = v;
    };
    switch (c) {
    case 0:
    case 10:
        number(sign * r.m_Pz, 100);
        break;
    case 1:
    case 11:
        number(sign * r.m_Pze, 100);
        break;
    case 2:
    case 12:
        number(r.m_Tiob, 10);
        break;
    case 3:
    case 13:
        number(r.m_Tob, 10);
        break;
    case 4:
    case 14:
        number(r.m_Tg, 10);
        break;
    case 5:
    case 15:
        number(r.m_Wm, 100);
        break;
    case 6:
    case 16:
        number(r.m_Wo, 100);
        break;
    case 7:
        number(r.m_Pzmin, 100);
        break;
    case 8:
        number(r.m_HzuD, 10);
        break;
    case 9:
        number(r.m_HzuDmax, 10);
        break;
    case 17:
        verdicts(pressureHolds);
        break;
    case 18:
        verdicts([](const CErgebnis &e) { return e.m_Bedingung[BED_TEMPERATUR] != 0; });
        break;
    case 19:
        texts(&CErgebnis::m_Fkt_pmin);
        break;
    case 20:
        texts(&CErgebnis::m_Fkt_hzud);
        break;
    case 21:
        texts(&CErgebnis::m_Fkt_w);
        break;
    case 30:
    case 31:
        // the check's name with its load
        *value = LoadStringId(sign > 0.0 ? (c == 30 ? 10931 : 10932) : (c == 30 ? 10943 : 10944));
        break;
    case 32:
        // The quantities the rows print: the draught of the run at the largest permissible
        // negative pressure against the draught that run may have (the overpressures of that
        // run, with the sign of the pressure rows, in overpressure mode). The check holds when
        // the draught is at most the permitted one, that is the overpressure at least the
        // smallest permitted one.
        *value = sign > 0.0 ? "Pzmax <= Pzemax" : "Pzomin >= Pzoemin";
        break;
    default: {
        // 22-25 at full load, 26-29 at part load: whether it ran, Pz, Pze and the verdict
        const CErgebnis *m = maxRecords[(c - 22) / 4];
        if (!m)
            break;
        switch ((c - 22) % 4) {
        case 0:
            *value = "1";
            break;
        case 1:
            number(sign * m->m_Pz, 100);
            break;
        case 2:
            number(sign * m->m_Pze, 100);
            break;
        default:
            *value = Verdict(m->m_Bedingung[BED_MAXZUG] != 0);
            break;
        }
        break;
    }
    }
    return 1;
}

void CSKopf::InsertTreeItems(CTreeCtrl *tree, HTREEITEM item) {
    if (!tree || tree->ItemHasChildren(item))
        return;
    HTREEITEM child = tree->InsertItem(LoadStringId(10350), item);
    tree->SetItemImage(child, GetOwnerStatus(), GetOwnerStatus());
    tree->SetItemData(child, 1);
}

void CSKopf::CreatePages(CPageList *pages, CWnd *parent) {
    auto muendung = std::make_unique<CDlgMuendung>(parent);
    muendung->GetMuendung().CopyFrom(m_Muendung);
    // an outlet the input check found at fault opens with the field marked
    muendung->GetMuendung().SetOwnerStatus(m_Muendung.GetOwnerStatus());
    muendung->m_pSchorn = GetBranch();
    muendung->Create(488, parent, "");
    auto kopf = std::make_unique<CDlgSKopf>(parent);
    kopf->GetSKopf().CopyFrom(*this);
    kopf->Create(156, parent, "");
    if (pages) {
        pages->Add(std::move(muendung));
        pages->Add(std::move(kopf));
    }
}

void CSKopf::ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) {
    auto *muendung = pages && pages->GetSize() > 0 ? dynamic_cast<CDlgMuendung *>(pages->GetAt(0)) : nullptr;
    auto *kopf = pages && pages->GetSize() > 1 ? dynamic_cast<CDlgSKopf *>(pages->GetAt(1)) : nullptr;
    IModelDocument *doc = GetModelDocument();
    if (kopf) {
        if (IsDifferent(kopf->GetSKopf()) && doc)
            doc->SetModifiedFlag(true);
        CopyFrom(kopf->GetSKopf());
    }
    RenewHiddenNumbers();
    if (muendung) {
        if (m_Muendung.IsDifferent(muendung->GetMuendung()) && doc)
            doc->SetModifiedFlag(true);
        m_Muendung.CopyFrom(muendung->GetMuendung());
    }
    m_Muendung.RenewHiddenNumbers();
    m_Muendung.SetOwnerStatus(VRQ_OK);
    SetOwnerStatus(VRQ_OK);
    if (m_Muendung.CheckLimits(nullptr, nullptr))
        m_Muendung.SetOwnerStatus(VRQ_FEHLER);
    const int art = m_DaemmArt.GetValue();
    int status = VRQ_OK;
    if ((art == 1 || art == 2) && CheckLimits(nullptr, nullptr))
        status = VRQ_FEHLER;
    if (m_Muendung.GetOwnerStatus() == VRQ_FEHLER)
        status = VRQ_FEHLER;
    SetOwnerStatus(status);
    if (!tree || !item)
        return;
    tree->SetItemImage(item, status, status);
    if (HTREEITEM child = tree->GetChildItem(item))
        tree->SetItemImage(child, status, status);
}
