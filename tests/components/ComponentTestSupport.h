#pragma once
// Shared pieces of the component tests: a document that also hands out pipe sections by
// slot, a pipe section with a construction kind and an area, an installation room with a
// fixed supply-air draught, and a flue-gas state with chosen values.

#include <map>

#include "components/CNebWerte.h"
#include "components/IZuluftRaum.h"
#include "model/CalcContext.h"
#include "model/DataObjectTestSupport.h"
#include "model/ModelTestComponents.h"

namespace orvtest {

// The full-load case with the secondary-air device active.
constexpr short kVollNL = LF_VOLLLAST | LF_NEBENLUFT;

// The project document of a component test: make-up, modified marks, tree refills, and the
// pipe sections of the device locations (query 49).
class CTestComponentDoc : public CTestModelDoc {
public:
    CTestComponentDoc() : CTestModelDoc(false) {}
    CDocInfoResult QueryDocInfo(int code, CDocInfoArg b, double *c) override {
        if (code == DI_ROHR_BY_SLOT) {
            auto it = rohre.find(b.n);
            return it == rohre.end() ? CDocInfoResult() : CDocInfoResult(static_cast<CObject *>(it->second));
        }
        // the sections before and after a device's position
        if (code == DI_ROHR_AT_POSITION || code == DI_ROHR_ABOVE_POSITION) {
            const auto &map = code == DI_ROHR_AT_POSITION ? vor : nach;
            auto it = map.find(b.n);
            return it == map.end() ? CDocInfoResult() : CDocInfoResult(it->second);
        }
        return CTestModelDoc::QueryDocInfo(code, b, c);
    }
    std::map<int, CModul *> rohre;
    std::map<int, CObject *> vor, nach;
};

// A pipe section as the group recommendation sees it.
class CTestRohr : public CTestModul {
public:
    CTestRohr(int bauart, double area) : CTestModul("CSchorn", "rohr"), m_nBauart(bauart) { m_dArea = area; }
    int GetBauart() override { return m_nBauart; }
    int m_nBauart;
};

// An installation room with an entered supply-air draught; it records the state it was asked
// with and that state's combustion air.
class CTestRaum : public IZuluftRaum {
public:
    int GetZuluftArt() const override { return m_nArt; }
    double GetFoerderdruckZuluft(CAbgasZustand &state, CAufBauE *) override {
        ++m_nAufrufe;
        m_pLetzterZustand = &state;
        m_dLetzteLuft = state.m_dMassenstromL;
        return m_dPL;
    }
    int m_nArt = 0;
    double m_dPL = 2.0;
    int m_nAufrufe = 0;
    const CAbgasZustand *m_pLetzterZustand = nullptr;
    double m_dLetzteLuft = -1.0; // the combustion air of the state last asked with
};

// A flue-gas state of 0.02 kg/s, 200 °C without and 180 °C with steady state, dry.
inline CAbgasZustand MakeZustand() {
    CAbgasZustand s;
    s.m_dMassenstrom1 = 0.02;
    s.m_Druck.m_dT = 200.0;
    s.m_Druck.m_dCp = 1100.0;
    s.m_Druck.m_dSigmaCO2 = 8.0;
    s.m_Druck.m_dSigmaH2O = 10.0;
    s.m_Druck.m_dR = 290.0;
    s.m_Temp = s.m_Druck;
    s.m_Temp.m_dT = 180.0;
    s.m_Temp.m_dCp = 1090.0;
    s.m_dDruck[DS_SUMME_VERB] = 5.0;
    s.m_dDruck[DS_SUMME_SCHORN] = 3.0;
    s.m_dDruck[DS_SUMME_GESAMT] = 4.0;
    s.m_dDruck[DS_SUMME_LUFT] = 1.0;
    s.m_dFlaeche = 0.03;
    s.m_nBetriebsweise = 1;
    s.m_nBrst = 0;
    return s;
}

// What the flue gas of MakeZustand adds to an appliance's need at a junction of 0.02 m² at
// 97000 Pa: it comes through 0.03 m² and speeds up into the junction (rho 97000 / (290 * 473.15)
// = 0.706928 kg/m³), its dynamic pressure rising by 0.02² / (2 rho) (1 / 0.02² - 1 / 0.03²) =
// 0.277778 / rho = 0.392937 Pa, a loss the need takes with S_E 1.5.
constexpr double kSpeedUpIntoJunction = 0.5894050687285223;

// The pressure-condition set of a secondary-air device or an exhaust-air opening that mixes m
// (kg/s) into the state in (given 0.018 kg/s of combustion air), the room's record of the air it
// was last asked with reset first.
template <class Device> CNebWerte MixInto(Device &device, CTestRaum &raum, double m, CAbgasZustand &in) {
    raum.m_dLetzteLuft = -1.0;
    device.m_mNL.SetValue(m);
    in.m_dMassenstromL = 0.018;
    CNebWerte set;
    device.CalcMixing(set, in, 0);
    return set;
}

// A fuel with the gas-constant factors of dry and condensing operation.
inline BRSTSATZ MakeBrst(int nummer, double frOk, double frMk) {
    BRSTSATZ b;
    b.nBrstNr = nummer;
    b.dFR_OK = frOk;
    b.dFR_MK = frMk;
    return b;
}

} // namespace orvtest
