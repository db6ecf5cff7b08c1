#pragma once
// The check before a calculation: the first object of the project whose input is incomplete
// or faulty ends it with message 186 and opens that object's page; a complete project gets
// its derived values (flow safety coefficient, shaft geometry, connection values of the chain)
// before the calculation runs.

class COrvalinDoc;
class CSchorn;

// Page commands of the objects the check can lead to.
enum : int {
    CHK_AUFBAU = 32777,
    CHK_GRUNDDATEN = 40001,
    CHK_AUFRAUM = 40006,
    CHK_WAERME = 32771,
    CHK_VERB = 32780,
    CHK_SCHORN = 32785,
    CHK_SKOPF = 40003,
    CHK_NEBENLUFT = 40004,
    CHK_WTAUSCHER = 41538,
    CHK_ABGASABLUFT = 41035,
};

// What the flow safety coefficient S_E depends on.
struct CSeInput {
    bool overpressure = false;
    bool roomSealed = false;
    bool haveWrz = false;      // there is a heat generator (the first one decides)
    double pwFull = 0.0;       // its full-load draught Pw
    bool partLoad = false;     // its part load is switched on
    bool einstellwert = false; // its setting value is switched on
    double pwPart = 0.0;       // its part-load draught
    bool anyBurnerGroup1 = false;
};

class CInputCheck {
public:
    // S_E for the installation, or current when the rule leaves it unchanged.
    static double FlowSafetyCoefficient(const CSeInput &in, double current);
    // The check itself; false after the message and the page command. Without tell it says
    // nothing and asks nothing (appliances of different burner groups go ahead): whether the
    // calculate command would go on to a run.
    static bool CheckInputs(COrvalinDoc &doc, bool tell = true);

private:
    static bool ValvesComplete(COrvalinDoc &doc, CSchorn &section);
};
