#pragma once
// Shared pieces of the pipe-section tests: a chimney section stand-in (the class name
// selects the chimney branches of the calculation), a document with a make-up whose basic
// data hold round numbers, the test fuel, and a flue-gas state.

#include <cmath>
#include <stdexcept>

#include "components/CRohr.h"
#include "components/CVerb.h"
#include "components/IVerbLuft.h"
#include "model/CAufBauE.h"
#include "model/CStoff.h"
#include "model/DataObjectTestSupport.h"
#include "values/CBauartTable.h"
#include "values/CQuerschnTable.h"
#include "values/DbTestFolder.h"
#include "values/ValueTestGuards.h"

namespace orvtest {

// The flue-gas state at a section inlet: 0.02 kg/s, 9 % CO2, 18 % water vapour, T °C in both
// blocks, surrounding temperature of the pressure condition -10 °C, air 1.13 kg/m³.
inline CAbgasZustand InletState(double T, double area) {
    CAbgasZustand s;
    for (CAbgasBlock *b : {&s.m_Temp, &s.m_Druck}) {
        b->m_dSigmaCO2 = 9.0;
        b->m_dSigmaH2O = 18.0;
        b->m_dR = (1.0 + 0.0045 * 9.0) * 288.0;
        b->m_dT = T;
        b->m_dFc0 = 3.3;
        b->m_dFc1 = 0.014;
        b->m_dFc2 = -0.0000054;
        b->m_dFc3 = 0.0125;
    }
    s.m_dMassenstrom1 = 0.02;
    s.m_dTuP = -10.0;
    s.m_dRhoLuft = 1.13;
    s.m_dFlaeche = area;
    s.m_Abzweig.m_nGeraetInBetrieb = 1;
    return s;
}

class CTestSchorn : public CRohr {
public:
    CTestSchorn() : m_class{"CSchorn", 0xFFFF, nullptr, &CObject::classCObject} {}
    const CRuntimeClass *GetRuntimeClass() const override { return &m_class; }
    int GetInputStatus() override { return GetOwnerStatus(); }
    bool IsSystemAllowed(int) override { return true; }
    int IsChimneySection() override { return 1; }
    void SavePresets() override {}
    void OnUnitChanged(CWerte *) override {}
    int OnValueEdited(CWerte *) override { return 0; }
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "SCHORN"; }
    int CheckLimits(CString *messages, CIdList *ids) override {
        int flag = 0;
        if (m_Bauart != 0)
            CheckInnerFitsShaft(messages, ids, &flag);
        return flag;
    }

private:
    CRuntimeClass m_class;
};

// The document with its own answers for the queries the sections send.
class CRohrTestDoc : public CTestModelDoc {
public:
    using CTestModelDoc::CTestModelDoc;
    CDocInfoResult QueryDocInfo(int code, CDocInfoArg b, double *c) override {
        switch (code) {
        case DI_ROOM_VENTILATED:
            return roomVentilated;
        case DI_MAX_SCHORN_ID1:
            return maxSchornId;
        case DI_SKOPF:
            return kopf;
        case DI_DAEMMART:
            return daemmArt;
        case DI_LEN_OUTDOORS:
            // each air-flue step asks once: the count tells how many steps ran
            if (++lenOutdoorsQueries > lenOutdoorsLimit)
                throw std::runtime_error("too many steps");
            return &lenOutdoors;
        case DI_MAX_DISTANCE:
            if (maxDistance)
                return maxDistance;
            return CTestModelDoc::QueryDocInfo(code, b, c);
        default:
            return CTestModelDoc::QueryDocInfo(code, b, c);
        }
    }
    int roomVentilated = 0;
    int maxSchornId = 0;
    CObject *kopf = nullptr; // the chimney head, when a test has one
    int daemmArt = 0;
    double lenOutdoors = 0.0;
    long lenOutdoorsQueries = 0;
    long lenOutdoorsLimit = 1L << 20;
    double *maxDistance = nullptr;
};

// The fuel of the reference numbers.
inline BRSTSATZ RohrTestFuel() {
    BRSTSATZ f;
    f.dFR_OK = 0.0045;
    f.dFR_MK = 0.0041;
    f.dFW = 44.0;
    f.dFC0 = 3.3;
    f.dFC1 = 0.014;
    f.dFC2 = -0.0000054;
    f.dFC3 = 0.0125;
    f.dFS1 = 3.0;
    f.dFS2 = 1.5;
    f.nGruppe = 2;
    f.nBrstNr = 7;
    return f;
}

// Settings, fuel, document and make-up of one test. Basic data: 325 m, 15 °C outside,
// R_L 288, S_E 1.5, S_H 0.5, zone temperatures room 20, warm 15, cold 5, outlet -5 (dry)
// and 0 (wet).
class RohrTestEnv {
public:
    explicit RohrTestEnv(const std::string &ini = "[Global]\r\nDinKorrektur=1\r\n", bool multi = false)
        : settings(ini), doc(multi) {
        doc.m_pAufbau = &aufbau;
        CGrunddaten &gd = aufbau.GetGrunddaten();
        gd.m_GeoH.SetValue(325.0);
        gd.m_dTl.SetValue(15.0);
        gd.m_RL.SetValue(288.0);
        gd.m_Se.SetValue(1.5);
        gd.m_Sh.SetValue(0.5);
        gd.m_ReKrit.SetValue(2300.0);
        for (int s = 0; s < GD_SETS; ++s) {
            gd.m_Tub[s].SetValue(20.0);
            gd.m_Tuh[s].SetValue(15.0);
            gd.m_Tuu[s].SetValue(5.0);
            gd.m_Tuu_f[s].SetValue(5.0);
            gd.m_Tuo[s].SetValue(-5.0);
            gd.m_Tuo_f[s].SetValue(0.0);
            gd.m_Tul[s].SetValue(-5.0);
            gd.m_Tul_f[s].SetValue(-5.0);
        }
        gd.CalcAirPressure();
        aufbau.m_Feuchte.SetValue(0);
        aufbau.m_AnzBelegungen.SetValue(1);
    }

    CAbgasZustand State(double T, double area) const { return InletState(T, area); }

    ScopedValueGlobals globals;
    ScopedSettingsText settings;
    CRohrTestDoc doc;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    ScopedFuels fuels{RohrTestFuel()};
    CAufBauE aufbau;
};

// Fitting entry i of a list: type, count, angle and name.
inline void SetFitting(CZeta &z, int i, short type, int count, double angle, const char *name = "") {
    CZetaEintrag &e = z.Eintrag(i);
    e.m_nTyp = type;
    e.m_Anzahl.SetValue(count);
    e.m_Winkel.SetValue(angle);
    e.m_Text.SetValue(name);
}

// A round section of diameter d with wall thickness s.
inline void MakeRound(CRohr &r, double d, double s) {
    r.m_Wangendicke.SetValue(s);
    r.SetCrossSection(d, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
}

// A vertical round section 5 m long of the make-up, 0.20 m across with wall thickness s,
// its wall of the given kind.
inline void MakeFiveMetreRound(CRohr &r, CAufBauE &aufbau, double s, int wandArt) {
    r.SetId(1, 1);
    r.m_pAufBauE = &aufbau;
    r.m_L.SetValue(5.0);
    r.m_H.SetValue(5.0);
    MakeRound(r, 0.20, s);
    r.m_WandArt.SetValue(wandArt);
}

// A combustion-air duct with the Colebrook friction factor and no losses of its own.
class CTestVerbLuft : public IVerbLuft {
public:
    std::unique_ptr<IVerbLuft> Clone() const override {
        auto c = std::make_unique<CTestVerbLuft>();
        c->CopyFrom(*this);
        return c;
    }
    void CopyFrom(const IVerbLuft &o) override {
        m_Laenge.CopyFrom(o.m_Laenge);
        m_dFlaeche = o.m_dFlaeche;
        m_dUmfang = o.m_dUmfang;
        m_dDh = o.m_dDh;
        m_dRauigkeit = o.m_dRauigkeit;
    }
    bool IsEqual(const IVerbLuft &o) const override { return m_dFlaeche == o.m_dFlaeche; }
    void Serialize(CArchive &) override {}
    double CalcFrictionFactor(double re, double roughness, int) override {
        return CStoff::Colebrook(re, m_dDh, roughness);
    }
    double CalcPressureLoss(CAbgasZustand &, short, short, int, int) override { return 0.0; }
    void ResetResults() override { ++resets; }
    bool GetCaseFlow(int, double *, double *) const override { return false; }
    void SetProposal(CWerte *) override {}
    void SavePresets() override {}
    void OnUnitChanged(CWerte *) override {}
    int OnValueEdited(CWerte *) override { return 0; }
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "VLUFT"; }
    int CheckLimits(CString *, CIdList *) override { return 0; }
    int resets = 0;
};

// A database folder with a cross-section table the sections use, and an INNENTAB.INI.
class RohrTables {
public:
    explicit RohrTables(const std::string &innentab) : folder(MakeIni(innentab)) {
        db.OpenAll();
        CRohr::SetTables(db.QUERSCHN.get(), db.BAUART.get());
        CRohr::LoadInnenTab();
    }
    ~RohrTables() { CRohr::SetTables(nullptr, nullptr); }
    // A size of a system with its shaft.
    void Add(int sys, int shape, double w1, double w2, double wa, int shapeS, double w1s, double was,
             double w2s = 0.0) {
        AddRecord(*db.QUERSCHN, {{"SYSNR", Num(sys).c_str()},
                                 {"QFORM", Num(shape).c_str()},
                                 {"WEITE1", Num(w1).c_str()},
                                 {"WEITE2", Num(w2).c_str()},
                                 {"WA", Num(wa).c_str()},
                                 {"QFORM_S", Num(shapeS).c_str()},
                                 {"W1_S", Num(w1s).c_str()},
                                 {"W2_S", Num(w2s).c_str()},
                                 {"WA_S", Num(was).c_str()}});
    }

private:
    // Runs after the folder with the lists is gone (members go in reverse order): the sections
    // still alive read the lists that hold then; with none alive the lists go, as they do with
    // the last section, and the next section reads them afresh, as in a new process.
    struct ListsAfter {
        ~ListsAfter() {
            if (CRohr::GetInstanceCount() > 0) {
                CRohr::LoadInnenTab();
            } else {
                CTestSchorn last; // its end unloads the lists
            }
        }
    } listsAfter;

public:
    TempDir innentabDir;
    DbTestFolder folder;
    CDatenbank db;

private:
    static std::string Num(double v) { return CString::Formatted("%g", v).str(); }
    std::string MakeIni(const std::string &innentab) {
        const std::string path = innentabDir.file("innentab.ini");
        WriteText(path, "[INNENTAB]\n" + innentab);
        return "[INNENTAB]\nDatName=" + path + "\n";
    }
};

} // namespace orvtest
