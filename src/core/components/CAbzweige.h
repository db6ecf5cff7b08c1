#pragma once
// The junction of the component tree: the point where a branch (a chain down to a heat
// generator, a secondary-air device or an exhaust-air opening) joins the continuation of the
// main line. It has no input values and no file record. In multiple occupancy it joins the
// flue-gas state of its branch with the state of the main line into one mixed state; with an
// air-flue system whose branch starts with a counter-flow section it first repeats the
// branch until the combustion-air temperatures of the two streams agree. It passes the
// pressure walk, the room-pressure query and the text export down both of its links.

#include "model/CModul.h"

class CAbzweige : public CModul {
    DECLARE_DYNCREATE(CAbzweige)
public:
    // Most repetitions of the branch for one junction calculation.
    static constexpr int kMaxWiederholungen = 250;

    CAbzweige() = default;
    ~CAbzweige() override = default;

    // in: the branch's outgoing state; other: the main line's. In single occupancy, or
    // without a main-line state, the branch state is handed on unchanged. Throws
    // CCalcExeption without a branch state or when the mixture has no finite values.
    CAbgasZustand *Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                             const CAbgasZustand *other, int flag) override;
    void SetNeighbourArea(double area) override { m_dFlaeche = area; }
    double GetArea() override { return m_dFlaeche; }
    void SetNeighbourAirArea(double area) override { m_dLuftFlaeche = area; }
    double GetAirArea() override { return m_dLuftFlaeche; }
    int GetInputStatus() override { return 0; }
    // The branch's needed combustion-air pressure, plus that of a connecting piece in the
    // main line when it draws from another room (room -1 then).
    void GetRoomPressure(double *pressure, int *room, int runIndex) override;
    void ExportTags(CString &text, int flag) override;
    int HasJunctionFitting() override { return m_nVorgaengerAbzweig; }
    CAbgasZustand *CheckPressure(const CAbgasZustand *in, short caseCode, short runIndex, int flag) override;
    CAbgasZustand *CheckPressureTree(const CAbgasZustand *in, int flag) override;

    // Recalculates the branch with a trial combustion-air temperature (the document's
    // iteration value 1 for the temperature pass, 2 for the pressure pass) until the
    // combustion-air temperature it delivers equals the target, at most kMaxWiederholungen
    // times. Returns the branch's last result (never null: throws CCalcExeption instead).
    CAbgasZustand *RepeatSubTree(double target, int flag, bool temperaturePass, int runIndex);
    // Mixes stream a (mass flow ma) and stream b (mb) into out: temperature, CO2, H2O, gas
    // constant and the coefficients of the specific heat; out's cp stays. Nothing happens
    // when a block is missing. Throws CCalcExeption when the result is not finite.
    static void MixStreams(CAbgasBlock *out, const CAbgasBlock *a, const CAbgasBlock *b, double ma,
                           double mb);
    // Whether the branch is a connecting piece.
    bool IsBranchVerb() const;

    // The repetitions of the last RepeatSubTree and whether it converged.
    int GetLetzteWiederholungen() const { return m_nWiederholungen; }
    bool IsWiederholungKonvergiert() const { return m_bKonvergiert; }
    const CAbgasZustand &GetAbgas() const { return m_Abgas; }
    double GetGespeicherterDruck() const { return m_dDruckGespeichert; }
    double GetFlaeche() const { return m_dFlaeche; }
    double GetLuftFlaeche() const { return m_dLuftFlaeche; }

private:
    // The branch's flow values into the junction part of the state.
    void FillBranchFlowValues(CAbgasZustand &state) const;

    CAbgasZustand m_Abgas;            // outgoing state
    double m_dDruckGespeichert = 0.0; // the incoming ΣP_S of the pressure pass
    double m_dFlaeche = 0.0;          // flow area
    double m_dLuftFlaeche = 0.0;      // air-side flow area
    int m_nWiederholungen = 0;
    bool m_bKonvergiert = false;
};
